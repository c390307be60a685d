#pragma once

#include <QWidget>

class QAccessibleInterface;

namespace limaris::ui {

// Says a sentence to a screen reader without anything changing on screen: a notification that
// appears, with no size and no focus, inside a status bar of no size.
class Announcer final : public QWidget {
    Q_OBJECT
public:
    // Becomes the status bar's only child.
    explicit Announcer(QWidget* statusBar);

    void say(const QString& sentence);
    QString sentence() const { return sentence_; }

    // The screen reader's view of the status bar and of the notification.
    static QAccessibleInterface* Accessible(const QString& key, QObject* object);

private:
    QString sentence_;
};

}  // namespace limaris::ui
