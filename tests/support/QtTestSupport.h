#pragma once

// What the Qt tests share: the application set up as the program does, typing, clicks and keys
// as the window system delivers them, and a recorder that closes message boxes.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "Application.h"
#include "Expected.h"

namespace limaris::test {

inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QRect ToRect(expected::Place place) {
    return {place.left, place.top, place.width, place.height};
}

// The program's style and icon, as main() sets them.
inline void ConfigureTestApplication() {
    ui::ConfigureApplication(*qApp);
}

// The offscreen platform says it cannot raise or resize windows each time it is asked; the
// rest of the output is left alone.
inline void QuietOffscreenPlatform() {
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (text.startsWith(QLatin1String("This plugin does not support"))) return;
            previous(type, context, text);
        });
}

// The application as the program sets it up, kept alive when a test closes its windows.
inline void PrepareApplication() {
    QuietOffscreenPlatform();
    ConfigureTestApplication();
    QApplication::setQuitOnLastWindowClosed(false);
}

// Types text of any script key by key; QTest::keyClicks takes Latin-1 only.
inline void Type(QWidget* widget, const QString& text) {
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget,
                            static_cast<Qt::Key>(character.toUpper().unicode()), QString(character),
                            Qt::NoModifier);
}

// A click on the widget through its window, as the window system delivers it: a window that a
// modal box blocks does not get it.
inline void Click(QWidget* widget) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

// A key pressed while the window is in front: it goes to the window's focus widget, unless a
// modal box blocks the window.
inline void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// What one modal box said before it was closed.
struct Message {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool modal = false;

    // A refusal as the program shows it: modal, titled, with the information icon and one OK
    // button.
    bool isNotice(const QString& expected) const {
        return modal && title == Q(expected::NoticeTitle) && text == expected &&
               icon == QMessageBox::Information &&
               buttons == QMessageBox::StandardButtons(QMessageBox::Ok);
    }
};

// The ways a pupil dismisses a message box.
enum class Dismiss { OkButton, Enter, Escape, CloseControl };

// Closes each modal box that opens while it lives, from a timer, and keeps what it said.
// A box stays open until `closeWhen` returns true (it is asked on every turn of the timer), or
// for 20 seconds at most.
class MessageRecorder : public QObject {
public:
    explicit MessageRecorder(std::function<bool()> closeWhen = {},
                             Dismiss dismiss = Dismiss::OkButton)
        : closeWhen_(std::move(closeWhen)), dismiss_(dismiss) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, &MessageRecorder::poll);
        timer_.start();
    }

    std::vector<Message> take() { return std::exchange(messages_, {}); }
    // Whether a box was closed only because closeWhen never said so.
    bool gaveUp() const { return gaveUp_; }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        // A box that is not modal is recorded (and closed) all the same.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (modal == nullptr && window->isVisible() && qobject_cast<QMessageBox*>(window))
                modal = window;
        }
        if (modal == nullptr || closing_ == modal) return;
        if (closeWhen_) {
            if (!held_.isValid()) held_.start();
            if (!closeWhen_()) {
                if (held_.elapsed() < 20000) return;
                gaveUp_ = true;
            }
            held_.invalidate();
        }
        closing_ = modal;
        Message message;
        message.modal = modal->isModal();
        message.title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            message.text = box->text();
            message.icon = box->icon();
            message.buttons = box->standardButtons();
        }
        messages_.push_back(message);
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr || box->button(QMessageBox::Ok) == nullptr) {
            modal->close();
        } else {
            switch (dismiss_) {
                case Dismiss::OkButton:
                    box->button(QMessageBox::Ok)->click();
                    break;
                case Dismiss::Enter:
                    Press(box, Qt::Key_Return);
                    break;
                case Dismiss::Escape:
                    Press(box, Qt::Key_Escape);
                    break;
                case Dismiss::CloseControl:
                    // What a window manager's close request comes as.
                    box->windowHandle()->close();
                    break;
            }
        }
        closing_ = nullptr;
    }

    std::function<bool()> closeWhen_;
    Dismiss dismiss_;
    std::vector<Message> messages_;
    QTimer timer_;
    QElapsedTimer held_;
    QWidget* closing_ = nullptr;
    bool gaveUp_ = false;
};

}  // namespace limaris::test
