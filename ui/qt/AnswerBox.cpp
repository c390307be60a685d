#include "AnswerBox.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <limits>

namespace limaris::ui {

namespace {

// Far more characters than the box can show on either side of the cursor.
constexpr int Reach = 256;

}  // namespace

AnswerBox::AnswerBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
}

void AnswerBox::focusInEvent(QFocusEvent* event) {
    // Arriving by Tab selects the whole text, and the selection reaches a screen reader before the
    // focus does, which silences Orca 43; with a screen reader listening the text is not selected.
    const bool tab =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (tab && QAccessible::isActive()) {
        QFocusEvent other(QEvent::FocusIn, Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&other);
        return;
    }
    QLineEdit::focusInEvent(event);
}

void AnswerBox::paintEvent(QPaintEvent* event) {
    const QString all = text();
    if (all.size() <= LongText) {
        QLineEdit::paintEvent(event);
        return;
    }
    // The stock box lays out and draws the whole line at every paint: a pasted megabyte takes
    // a tenth of a second each time. Only the part around the cursor can be seen.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).adjusted(2, 1, -2, -1);

    const int cursor = cursorPosition();
    qsizetype from = qMax(0, cursor - Reach);
    qsizetype to = qMin(all.size(), static_cast<qsizetype>(cursor) + Reach);
    if (from > 0 && all.at(from).isLowSurrogate()) ++from;
    if (to < all.size() && all.at(to).isLowSurrogate()) ++to;
    const QString before = all.mid(from, cursor - from);
    const QString after = all.mid(cursor, to - cursor);

    const QFontMetrics metrics(font());
    const int beforeWidth = metrics.horizontalAdvance(before);
    const int cursorX = area.left() + qMin(area.width() - 1, beforeWidth);
    const int top = area.top() + (area.height() - metrics.height() + 1) / 2;
    painter.setClipRect(area);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(cursorX - beforeWidth, top + metrics.ascent(), before);
    painter.drawText(cursorX, top + metrics.ascent(), after);
    if (hasFocus())
        painter.fillRect(cursorX, top, 1, metrics.height(), palette().color(QPalette::Text));
}

}  // namespace limaris::ui
