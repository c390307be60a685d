#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

#include "Application.h"
#include "MainWindow.h"
#include "QuestionBank.h"

namespace limaris::robustness {

inline const QString NoticeTitle = QStringLiteral("Внимание!");
inline const QString PressStart = QStringLiteral("Нажмите кнопку НАЧАТЬ ТЕСТ    ");
inline const QString PressCheck = QStringLiteral("Нажмите кнопку ПРОВЕРИТЬ    ");
inline const QString EnterAnswer = QStringLiteral("Введите ответ    ");
inline const QString Right = QStringLiteral("Правильно");
inline const QString Wrong = QStringLiteral("Ошибка");

// What one modal box said before it was closed.
struct Message {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;

    // A refusal as the program shows it: titled, with the information icon and one OK button.
    bool isNotice(const QString& expected) const {
        return title == NoticeTitle && text == expected && icon == QMessageBox::Information &&
               buttons == QMessageBox::StandardButtons(QMessageBox::Ok);
    }
};

// Closes each modal box that opens while it lives, from a timer, and keeps what it said.
// `whileOpen` runs once per box before it is closed.
class MessageRecorder : public QObject {
public:
    explicit MessageRecorder(std::function<void()> whileOpen = {})
        : whileOpen_(std::move(whileOpen)) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, &MessageRecorder::poll);
        timer_.start();
    }

    std::vector<Message> take() { return std::exchange(messages_, {}); }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || closing_ == modal) return;
        closing_ = modal;
        Message message;
        message.title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            message.text = box->text();
            message.icon = box->icon();
            message.buttons = box->standardButtons();
        }
        if (whileOpen_) whileOpen_();
        messages_.push_back(message);
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->button(QMessageBox::Ok))
            box->button(QMessageBox::Ok)->click();
        else
            modal->close();
        closing_ = nullptr;
    }

    std::function<void()> whileOpen_;
    std::vector<Message> messages_;
    QTimer timer_;
    QWidget* closing_ = nullptr;
};

template <typename T = QWidget>
T* Control(const ui::MainWindow& form, const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

inline QString Caption(const ui::MainWindow& form, const char* name) {
    return Control<QLabel>(form, name)->text();
}

// The question at the current position, or nullptr before the start.
inline const Question* CurrentQuestion(const ui::MainWindow& form) {
    const TestState& state = form.state();
    return FindQuestion(state.QuestionOrder.IdAt(state.QuestionNo));
}

inline QString ExpectedAnswer(const ui::MainWindow& form) {
    const Question* question = CurrentQuestion(form);
    return question ? QString::fromUtf8(question->ExpectedAnswer.data(),
                                        static_cast<qsizetype>(question->ExpectedAnswer.size()))
                    : QString();
}

inline QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
    limaris::ui::ConfigureApplication(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
}

// A click on the widget through its window, as the window system delivers it: a window that a
// modal box blocks does not get it.
inline void Click(QWidget* widget) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

// A key pressed while the window is in front: it goes to the window's focus widget.
inline void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// Types text key by key, any script; QTest::keyClicks takes Latin-1 only.
inline void Type(QWidget* widget, const QString& text) {
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget,
                            static_cast<Qt::Key>(character.toUpper().unicode()), QString(character),
                            Qt::NoModifier);
}

}  // namespace limaris::robustness
