#pragma once

#include "FormWindow.h"
#include "MainView.h"
#include "NarratedView.h"
#include "RandomSource.h"
#include "TestEngine.h"
#include "TestState.h"

namespace limaris::win32 {

// The main window, Form1: lays out the quiz, owns the run's one test and carries out the
// engine's window operations.
class MainWindow final : public FormWindow, public MainView {
public:
    explicit MainWindow(Program& program);
    ~MainWindow() override;

    // Creates and shows the window with the focus on the first control of the tab order.
    void Open();
    const TestState& state() const { return state_; }
    bool clockRunning() const { return clockRunning_; }
    // For tests: a quicker clock.
    void setClockInterval(UINT milliseconds);

    // Tab and Shift+Tab in the tab order, Enter on a button, Enter and Escape in the answer box;
    // true when the key was taken.
    bool TranslateKey(const MSG& message);

    void SetCaption(ControlId control, std::string_view text) override;
    void SetText(ControlId control, std::string_view text) override;
    std::string GetText(ControlId control) override;
    void SetVisible(ControlId control, bool visible) override;
    void MoveTo(ControlId control, int left, int top) override;
    void SetEnabled(ControlId control, bool enabled) override;
    void ShowInfo(std::string_view text) override;
    void EndProgram() override;

protected:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateControls();
    // Shows the window for the first time.
    void Show();
    void Click(HWND button);
    // Carries out Start, Next, Check or Exit and tells a screen reader what it did.
    void Act(void (TestEngine::*action)());
    const Child* Find(HWND hwnd) const;
    HWND Control(ControlId id) const;
    // Whether the control can take the focus now: shown, and at least partly inside the window.
    bool Reachable(HWND control) const;
    // The next control in the tab order from `from` that can take the focus, or nullptr.
    HWND NextInTabOrder(HWND from, bool backwards) const;
    void Focus(HWND control);

    TestState state_;
    ClockRandomSource random_;
    NarratedView narrated_{*this};
    TestEngine engine_{state_, narrated_, random_};
    bool clockRunning_ = false;
    UINT clockInterval_;
    HWND lastFocus_ = nullptr;
    HBRUSH Brush(COLORREF colour);
    std::vector<std::pair<COLORREF, HBRUSH>> brushes_;
};

}  // namespace limaris::win32
