#include "Dpi.h"

#include "Units.h"

namespace limaris::win32 {

namespace {

template <typename Function>
Function User32(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

using GetDpiForSystemCall = UINT(WINAPI*)();
using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustForDpiCall = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

}  // namespace

int SystemDpi() {
    static const auto call = User32<GetDpiForSystemCall>("GetDpiForSystem");
    if (call != nullptr) return static_cast<int>(call());
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : forms::StandardDpi;
}

int WindowDpi(HWND window) {
    static const auto call = User32<GetDpiForWindowCall>("GetDpiForWindow");
    const UINT dpi = call != nullptr ? call(window) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : SystemDpi();
}

RECT FrameAround(RECT client, DWORD style, DWORD exStyle, int dpi) {
    static const auto call = User32<AdjustForDpiCall>("AdjustWindowRectExForDpi");
    if (call != nullptr)
        call(&client, style, FALSE, exStyle, static_cast<UINT>(dpi));
    else
        AdjustWindowRectEx(&client, style, FALSE, exStyle);
    return client;
}

}  // namespace limaris::win32
