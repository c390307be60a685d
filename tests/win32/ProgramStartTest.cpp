// The program file started as a starter asks: plainly, or as a shortcut set to run normally or
// minimised does, through the startup information it hands to the new process.
#include <string>

#include "Win32TestSupport.h"

namespace limaris::win32::testing {
namespace {

// One parameter row: the name used in the test's output, the STARTUPINFO flags and show value
// handed to the new process, and whether the main window is expected to end up minimised.
struct StartRow {
    const char* name;
    DWORD flags;
    WORD show;
    bool minimised;
};

void PrintTo(const StartRow& row, std::ostream* out) {
    *out << row.name;
}

struct Search {
    DWORD process;
    HWND window;
};

// EnumWindows callback: returns TRUE to move past windows of other processes, hidden windows and
// windows of other classes, and FALSE to stop at the first visible Form1 window of the wanted
// process.
BOOL CALLBACK FindMainWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->process || !IsWindowVisible(window) || ClassOf(window) != L"Form1")
        return TRUE;
    search->window = window;
    return FALSE;
}

// Yields nullptr while no matching window exists yet, because the search starts with a null
// window.
HWND MainWindowOf(DWORD process) {
    Search search{process, nullptr};
    EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
    return search.window;
}

class ProgramStartTest : public ::testing::TestWithParam<StartRow> {};

TEST_P(ProgramStartTest, OpensTheMainWindowAsTheStarterAsks) {
    const StartRow& row = GetParam();
    std::wstring program = Wide(LIMARIS_PROGRAM_FILE);
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // With flags 0 (the plainly row), Windows ignores wShowWindow, so only the other two rows
    // actually pass a show value.
    startup.dwFlags = row.flags;
    startup.wShowWindow = row.show;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &process))
        << "cannot start " << LIMARIS_PROGRAM_FILE;
    HWND window = nullptr;
    // Polls every 10 ms for up to 20 seconds, which is at most about 2000 searches, before giving
    // up on the window.
    const ULONGLONG deadline = GetTickCount64() + 20000;
    while (window == nullptr && GetTickCount64() < deadline) {
        window = MainWindowOf(process.dwProcessId);
        if (window == nullptr) Sleep(10);
    }
    EXPECT_NE(window, nullptr) << "no main window";
    if (window != nullptr) {
        // Shown: once minimised, or else once all painted.
        const auto settled = [&] {
            // GetUpdateRect with a null rectangle returns zero once the update region is empty,
            // which here stands for fully painted.
            return row.minimised ? IsIconic(window) != FALSE
                                 : !GetUpdateRect(window, nullptr, FALSE);
        };
        const ULONGLONG until = GetTickCount64() + 5000;
        while (!settled() && GetTickCount64() < until) Sleep(10);
        EXPECT_EQ(IsIconic(window) != FALSE, row.minimised);
        if (!row.minimised) {
            EXPECT_EQ(ClientOnScreen(window), (RECT{266, 81, 266 + 498, 81 + 368}));
        }
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    // TerminateProcess does nothing further after a clean exit, and ends the process if the
    // 10-second wait ran out, before both handles are closed.
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
    TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// Each instance is named after its row's name, so a failure reports plainly, normally or
// minimised.
INSTANTIATE_TEST_SUITE_P(Starters, ProgramStartTest,
                         ::testing::Values(StartRow{"plainly", 0, 0, false},
                                           StartRow{"normally", STARTF_USESHOWWINDOW,
                                                    SW_SHOWNORMAL, false},
                                           StartRow{"minimised", STARTF_USESHOWWINDOW,
                                                    SW_SHOWMINNOACTIVE, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace limaris::win32::testing
