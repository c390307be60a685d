// The yardstick: the least Win32 program with the main window's client size and place and a
// clock label that a one-second timer updates.
#include <windows.h>

#include <string>

namespace {

// Set in wWinMain before the timer starts, so WM_TIMER never finds it empty.
HWND label;
int seconds;

// Each WM_TIMER adds one second and writes the count into the label. WM_DESTROY posts WM_QUIT so
// that the loop in wWinMain ends.
LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            SetWindowTextW(label, std::to_wstring(++seconds).c_str());
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = Procedure;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = L"bare";
    RegisterClassExW(&type);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    // Asks for a 498x368 client area at 266,81. AdjustWindowRectEx then grows the rectangle by the
    // caption and borders of this style, so the inner area keeps that size.
    RECT frame{266, 81, 266 + 498, 81 + 368};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND window =
        CreateWindowExW(0, L"bare", L"bare", style, frame.left, frame.top, frame.right - frame.left,
                        frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    label = CreateWindowExW(0, L"STATIC", L"0", WS_CHILD | WS_VISIBLE, 264, 72, 57, 25, window,
                            nullptr, instance, nullptr);
    // Without a callback, timer 1 sends WM_TIMER to Procedure through the message loop every 1000
    // ms.
    SetTimer(window, 1, 1000, nullptr);
    ShowWindow(window, SW_SHOW);
    MSG message;
    // The loop ends on WM_QUIT, where GetMessageW returns 0, and on its error value -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
