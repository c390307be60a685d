/*
 * Speaks a sentence through a screen reader by way of a widget of no size inside a status bar of
 * no size. The constructor hides both from sight, mouse and focus. say() stores the sentence and
 * shows the widget again. The accessible factory presents the widget as a notification named by
 * that stored sentence, and its parent as a status bar.
 */
#include "Announcer.h"

#include <QAccessibleWidget>

namespace limaris::ui {

namespace {

class NotificationAccessible final : public QAccessibleWidget {
public:
    explicit NotificationAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        // The name is read when it is asked for, so a screen reader that asks on show gets the
        // sentence stored just before.
        if (kind == QAccessible::Name) return static_cast<const Announcer*>(widget())->sentence();
        return QAccessibleWidget::text(kind);
    }
};

void MakeInvisible(QWidget& widget) {
    widget.setGeometry(0, 0, 0, 0);
    widget.setFocusPolicy(Qt::NoFocus);
    widget.setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace

Announcer::Announcer(QWidget* statusBar) : QWidget(statusBar) {
    setObjectName(QStringLiteral("Announcer"));
    MakeInvisible(*this);
    MakeInvisible(*statusBar);
    statusBar->setObjectName(QStringLiteral("Announcements"));
    statusBar->setAccessibleName(QStringLiteral("Сообщения"));
    hide();
}

void Announcer::say(const QString& sentence) {
    // Orca 43 reads a notification out when it appears, with the name it has then; a status bar
    // around it keeps it from saying "notification" first.
    hide();
    // The sentence is stored between hide and show, so the widget already carries its new name
    // when it appears again.
    sentence_ = sentence;
    show();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(this, sentence);
    QAccessible::updateAccessibility(&announcement);
#endif
}

QAccessibleInterface* Announcer::Accessible(const QString& key, QObject* object) {
    if (auto* announcer = qobject_cast<Announcer*>(object)) {
        if (key != QLatin1String(Announcer::staticMetaObject.className())) return nullptr;
        return new NotificationAccessible(announcer);
    }
    auto* widget = qobject_cast<QWidget*>(object);
    // A plain QWidget counts as a status bar only while an Announcer is its direct child.
    if (widget != nullptr && key == QLatin1String("QWidget") &&
        widget->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    return nullptr;
}

}  // namespace limaris::ui
