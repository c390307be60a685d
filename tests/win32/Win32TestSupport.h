#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "MainWindow.h"
#include "Program.h"
#include "RulesWindow.h"
#include "ScratchpadWindow.h"

inline bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace limaris::win32::testing {

// The screen's density the run is for (--screen-dpi=N), or 0 for whatever it is.
extern int ScreenDpi;

// Control numbers as the windows give them: Label1 is 101, Command1 201, Text1 301.
inline int Id(const char* name) {
    const std::string n(name);
    if (n.starts_with("Label")) return 100 + std::stoi(n.substr(5));
    if (n.starts_with("Command")) return 200 + std::stoi(n.substr(7));
    return 300 + std::stoi(n.substr(4));
}

std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
int ChildCount(HWND window);
// A control's place in its window's client area, in pixels.
RECT PlaceIn(HWND parent, HWND control);
// The client area's place on the screen.
RECT ClientOnScreen(HWND window);
COLORREF PixelOf(HWND window, int x, int y);
// Whether any pixel of the window's client area has exactly that colour.
bool HasPixel(HWND window, COLORREF colour);
LOGFONTW FontOf(HWND control);
// The full name of the outline font that GDI actually serves for the control's font.
std::wstring ServedFace(HWND control);
// Whether the control's font has a glyph of its own for every character of the text.
bool FontCovers(HWND control, const std::wstring& text);
std::wstring Wide(const char* utf8);

// Watches, from a thread of its own, for message boxes of the window thread, records each and
// closes it with OK; `keepOpen`, if given, keeps a box open while it holds (at most 5 s).
class MessageBoxWatcher {
public:
    explicit MessageBoxWatcher(std::function<bool()> keepOpen = {});
    ~MessageBoxWatcher();
    // Stops watching; every box seen until now is recorded.
    void Stop();

    std::atomic<int> seen{0};
    std::wstring title, text;
    bool informationIcon = false;
    int buttons = 0;
    bool okButton = false;
    HWND owner = nullptr;
    bool keptOpenLongEnough = true;

private:
    void Watch();
    DWORD thread_;
    std::function<bool()> keepOpen_;
    std::atomic<bool> stop_{false};
    std::thread watcher_;
};

// A program with its main window open, for each test.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    MainWindow& form() { return program_->mainWindow(); }
    HWND main() { return form().hwnd(); }
    HWND control(const char* name) { return GetDlgItem(main(), Id(name)); }
    std::wstring caption(const char* name) { return TextOf(control(name)); }
    std::wstring expectedAnswer();
    bool Pump(const std::function<bool()>& done, int timeoutMs = 5000) {
        return program_->PumpUntil(done, timeoutMs);
    }
    // Keys as the keyboard sends them, to whatever has the focus.
    void PressKey(WORD key, bool shift = false);
    // Characters typed into the focused control, through the message loop.
    void Type(const std::wstring& text);
    // A click of the left mouse button in the middle of the control.
    void Click(HWND control);
    void DoubleClick(HWND control);
    // The window text as the pupil sees it after every pending message is handled.
    void Settle() { program_->PumpPending(); }

    // What the program tells a screen reader through, if not the system's; set before SetUp.
    std::optional<ScreenReader::Services> screenReaderServices_;
    std::unique_ptr<Program> program_;
};

}  // namespace limaris::win32::testing
