/*
 * Owns the main, rules and scratchpad windows and runs the one message loop they share. Each
 * window reports its opening and closing through WindowOpened and WindowClosed. When the count of
 * open windows falls to zero outside teardown, a quit message is posted, and Dispatch turns it
 * into the ended flag and exit code that Run returns. PumpUntil and PumpPending feed the same
 * Dispatch, so the main window's key handling applies there too. The rules and scratchpad windows
 * are built on first show and built anew once closed.
 */
#include "Program.h"

#include <commctrl.h>

#include "FormWindow.h"
#include "MainWindow.h"
#include "RulesWindow.h"
#include "ScratchpadWindow.h"

namespace limaris::win32 {

namespace {

void BringToFront(HWND window) {
    // SW_SHOW alone leaves a minimized window minimized, so it is restored first.
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
}

}  // namespace

Program::Program(HINSTANCE instance,
                 const std::optional<ScreenReader::Services>& screenReaderServices)
    : instance_(instance), screenReader_(screenReaderServices) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    FormWindow::RegisterClasses(instance);
    // The main window is built here but not shown; Start opens it.
    main_ = std::make_unique<MainWindow>(*this);
}

Program::~Program() {
    // Set first so that the WindowClosed calls caused by the resets below post no quit message.
    quitting_ = true;
    scratchpad_.reset();
    rules_.reset();
    main_.reset();
    // The hidden owner goes only after the windows it may own.
    if (hiddenOwner_ != nullptr) DestroyWindow(hiddenOwner_);
    MSG message;
    // Drops any quit message still queued, so none is left in the thread's queue once the program
    // is gone.
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

void Program::Start() {
    main_->Open();
}

int Program::Run() {
    MSG message;
    while (!ended_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // GetMessageW gives -1 on error; the loop then stops with exitCode_ as it stands. A
        // WM_QUIT ends the loop through Dispatch instead.
        if (got == -1) break;
        Dispatch(message);
    }
    return exitCode_;
}

bool Program::PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    // With timeoutMs 250 the deadline is 250 ms ahead; each wait lasts at most 10 ms, so `done` is
    // checked at least that often even when no message comes.
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    for (;;) {
        PumpPending();
        if (done()) return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return false;
        MsgWaitForMultipleObjectsEx(0, nullptr,
                                    static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 10)),
                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

void Program::PumpPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) Dispatch(message);
}

void Program::Dispatch(MSG& message) {
    if (message.message == WM_QUIT) {
        ended_ = true;
        exitCode_ = static_cast<int>(message.wParam);
        return;
    }
    // Counted before the main window's key handling, so releases it consumes are counted too.
    if (message.message == WM_KEYUP) ++keysSeen_;
    // The main window sees every message first, whichever window it is for; a message it takes is
    // neither translated nor dispatched.
    if (main_->TranslateKey(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

RulesWindow* Program::rulesWindow() const {
    // A window object whose window is closed counts as absent.
    return rules_ != nullptr && rules_->isOpen() ? rules_.get() : nullptr;
}

ScratchpadWindow* Program::scratchpadWindow() const {
    return scratchpad_ != nullptr && scratchpad_->isOpen() ? scratchpad_.get() : nullptr;
}

void Program::ShowRules() {
    if (rulesWindow() == nullptr) {
        rules_ = std::make_unique<RulesWindow>(*this);
        rules_->Open();
        return;
    }
    BringToFront(rules_->hwnd());
}

void Program::ShowScratchpad() {
    if (scratchpadWindow() == nullptr) {
        scratchpad_ = std::make_unique<ScratchpadWindow>(*this);
        scratchpad_->Open();
        return;
    }
    BringToFront(scratchpad_->hwnd());
}

void Program::End() {
    for (FormWindow* window :
         std::initializer_list<FormWindow*>{rules_.get(), scratchpad_.get(), main_.get()}) {
        // Only the window handles are destroyed; the objects stay until the destructor or the next
        // Show call replaces them.
        if (window != nullptr && window->isOpen()) DestroyWindow(window->hwnd());
    }
}

void Program::WindowOpened() {
    ++openWindows_;
}

void Program::WindowClosed() {
    // With two windows open, the first close leaves 1; the second reaches 0 and posts WM_QUIT with
    // code 0.
    if (--openWindows_ == 0 && !quitting_) PostQuitMessage(0);
}

HWND Program::HiddenOwner() {
    // Made on the first call only, a zero-size popup that is never shown; later calls reuse it.
    if (hiddenOwner_ == nullptr)
        hiddenOwner_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                       instance_, nullptr);
    return hiddenOwner_;
}

}  // namespace limaris::win32
