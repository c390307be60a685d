/*
 * Gives a screen reader an AnswerBox as editable one-line text. AnswerBoxAccessible answers only
 * for an AnswerBox asked for under its own class name. Otherwise it returns null, so that other
 * factories can be tried. The interface reads and changes the box only through QLineEdit calls, so
 * what a screen reader reads or edits is the box's text as it stands at that moment.
 */
#include "AnswerBoxAccessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>

#include "AnswerBox.h"

namespace limaris::ui {

namespace {

class AnswerBoxInterface final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit AnswerBoxInterface(AnswerBox* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return box()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !box()->isReadOnly();
        state.readOnly = box()->isReadOnly();
        state.selectableText = true;
        state.multiLine = false;
        return state;
    }

    // Text.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // A line edit has at most one selection, so any index but 0, or a box with no selected
        // text, reports the empty range 0 to 0.
        if (index != 0 || !box()->hasSelectedText()) return;
        *start = box()->selectionStart();
        *end = *start + static_cast<int>(box()->selectedText().size());
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) box()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        // The start and end become a start and a length: 2 to 5 selects three characters,
        // beginning at index 2.
        if (index == 0) box()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        // mid clamps the range to the text, so a range running past the end returns only the
        // characters that exist.
        return box()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(box()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { box()->setCursorPosition(start); }
    // One run without attributes covers the whole text.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // Editable text.
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        // Every edit sets the whole text anew. When start equals end it inserts, and with empty
        // text it deletes; replacing 2 to 4 of "abcdef" with "X" gives "abXef".
        box()->setText(box()->text().replace(start, end - start, text));
    }

private:
    // The widget is the AnswerBox given to the constructor, so the cast holds.
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
};

}  // namespace

QAccessibleInterface* AnswerBoxAccessible(const QString& key, QObject* object) {
    auto* box = qobject_cast<AnswerBox*>(object);
    if (box == nullptr || key != QLatin1String(AnswerBox::staticMetaObject.className()))
        return nullptr;
    return new AnswerBoxInterface(box);
}

}  // namespace limaris::ui
