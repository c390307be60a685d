#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "ScreenReader.h"

namespace limaris::win32 {

class MainWindow;
class RulesWindow;
class ScratchpadWindow;

// The program: its windows and its message loop. The program lives while any of its windows is
// open and ends with the last of them.
class Program {
public:
    // A screen reader is told through the given services, or else through the system's.
    explicit Program(
        HINSTANCE instance,
        const std::optional<ScreenReader::Services>& screenReaderServices = std::nullopt);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Opens the main window with the focus on its first control.
    void Start();
    // Runs the message loop until the program ends; gives the exit code.
    int Run();

    // Handles messages until `done` holds or `timeoutMs` has passed; whether `done` holds.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs);
    // Handles the messages already queued.
    void PumpPending();
    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }
    // Key releases taken from the queue so far.
    unsigned keysSeen() const { return keysSeen_; }

    HINSTANCE instance() const { return instance_; }
    ScreenReader& screenReader() { return screenReader_; }
    MainWindow& mainWindow() { return *main_; }
    // The open rules or scratchpad window, or nullptr.
    RulesWindow* rulesWindow() const;
    ScratchpadWindow* scratchpadWindow() const;

    // Opens the window, or brings the open one to the front as it is.
    void ShowRules();
    void ShowScratchpad();
    // Closes every window; the program ends.
    void End();

    void WindowOpened();
    void WindowClosed();
    // An invisible window that owns windows kept off the taskbar.
    HWND HiddenOwner();

private:
    void Dispatch(MSG& message);

    HINSTANCE instance_;
    ScreenReader screenReader_;  // outlives the windows it annotates
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<RulesWindow> rules_;
    std::unique_ptr<ScratchpadWindow> scratchpad_;
    HWND hiddenOwner_ = nullptr;
    int openWindows_ = 0;
    bool quitting_ = false;
    bool ended_ = false;
    int exitCode_ = 0;
    unsigned keysSeen_ = 0;
};

}  // namespace limaris::win32
