#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>

#include "MainView.h"
#include "NarratedView.h"
#include "RandomSource.h"
#include "TestEngine.h"
#include "TestState.h"

class QLabel;
class QLineEdit;

namespace limaris::forms {
struct Control;
}

namespace limaris::ui {

class Announcer;
class RulesWindow;
class ScratchpadWindow;

// The main window: lays out the quiz, owns the run's one test and carries out the engine's
// window operations.
class MainWindow final : public QWidget, public MainView {
    Q_OBJECT
public:
    // `clock` seeds the question order; tests may give their own.
    explicit MainWindow(QWidget* parent = nullptr,
                        ClockRandomSource::Clock clock = ClockRandomSource::SystemClock);
    ~MainWindow() override;

    const TestState& state() const { return state_; }
    QTimer& timer() { return timer_; }
    RulesWindow* rulesWindow() const;
    ScratchpadWindow* scratchpadWindow() const;
    // The answer box, Text1. It is the first control to lay out text, so it is made last: when
    // the window is shown, right after the window has been asked for, or here on first use.
    QLineEdit* answerBox();

    void setVisible(bool visible) override;

    void SetCaption(ControlId control, std::string_view text) override;
    void SetText(ControlId control, std::string_view text) override;
    std::string GetText(ControlId control) override;
    void SetVisible(ControlId control, bool visible) override;
    void MoveTo(ControlId control, int left, int top) override;
    void SetEnabled(ControlId control, bool enabled) override;
    void ShowInfo(std::string_view text) override;
    void EndProgram() override;

signals:
    // The program is to end now; every window of it is already closed.
    void programEnded();

public slots:
    void showRules();
    void showScratchpad();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildAnswerBox(const forms::Control& row);
    // Runs one engine action and tells a screen reader what it changed.
    template <typename Action>
    void run(Action action);
    QWidget* child(std::string_view name) const;
    // nullptr for the timer, which is no widget.
    QWidget* control(ControlId id);

    TestState state_;
    ClockRandomSource random_;
    // The engine acts on the window through the narrator, which puts each action in words.
    NarratedView narrated_{*this};
    TestEngine engine_{state_, narrated_, random_};
    Announcer* announcer_ = nullptr;
    QTimer timer_;
    std::array<QWidget*, static_cast<std::size_t>(ControlId::Timer1) + 1> controls_{};
    QLineEdit* text1_ = nullptr;
    QWidget* announcements_ = nullptr;
    QPointer<RulesWindow> rules_;
    QPointer<ScratchpadWindow> scratchpad_;
};

}  // namespace limaris::ui
