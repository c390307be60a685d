// Times Windows programs from their start to their window: starts each program in turn, round
// after round, and measures until a visible top-level window of the new process exists (shown)
// and until neither that window nor any window inside it has anything left to paint (drawn); then
// closes it. Prints the medians.
// Usage: launch RUNS PROGRAM...
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Search {
    DWORD process;
    HWND window;
};

HWND VisibleWindowOf(DWORD process) {
    Search search{process, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != s->process || !IsWindowVisible(window) ||
                GetWindow(window, GW_OWNER) != nullptr)
                return TRUE;
            s->window = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.window;
}

// Whether the window and every window inside it have nothing left to paint: the children of a
// window paint after it, each on its own.
bool NothingToPaint(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    bool clean = true;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) {
            if (!GetUpdateRect(child, nullptr, FALSE)) return TRUE;
            *reinterpret_cast<bool*>(data) = false;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&clean));
    return clean;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Timing {
    double shown = -1;
    double drawn = -1;
};

Timing TimeOnce(const std::wstring& program) {
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return {};
    Timing timing;
    HWND window = nullptr;
    for (;;) {
        QueryPerformanceCounter(&now);
        if (Milliseconds(start, now, frequency) > 20000) break;
        if (window == nullptr) {
            window = VisibleWindowOf(process.dwProcessId);
            if (window != nullptr) timing.shown = Milliseconds(start, now, frequency);
        }
        if (window != nullptr && NothingToPaint(window)) {
            timing.drawn = Milliseconds(start, now, frequency);
            break;
        }
        Sleep(1);
    }
    if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return timing;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: launch RUNS PROGRAM...\n");
        return 2;
    }
    const int runs = std::max(1, _wtoi(argv[1]));
    const int programs = argc - 2;
    std::vector<std::vector<Timing>> timings(static_cast<std::size_t>(programs));
    // One start of each first, not counted: the first start of a file reads it from disk.
    for (int p = 0; p < programs; ++p) TimeOnce(argv[2 + p]);
    for (int run = 0; run < runs; ++run)
        for (int p = 0; p < programs; ++p)
            timings[static_cast<std::size_t>(p)].push_back(TimeOnce(argv[2 + p]));
    for (int p = 0; p < programs; ++p) {
        std::vector<double> shown, drawn;
        for (const Timing& t : timings[static_cast<std::size_t>(p)]) {
            if (t.shown < 0 || t.drawn < 0) {
                std::fwprintf(stderr, L"launch: %ls showed no window\n", argv[2 + p]);
                return 1;
            }
            shown.push_back(t.shown);
            drawn.push_back(t.drawn);
        }
        std::wprintf(L"%ls\tshown %.1f ms\tdrawn %.1f ms\n", argv[2 + p], Median(shown),
                     Median(drawn));
    }
    return 0;
}
