/*
 * Finds the DPI of the system and of a window, and the outer rectangle around a client area, using
 * the newest user32 or shcore call the running system offers and older ones otherwise. Each entry
 * point is looked up once and kept in a static. A zero or failing answer falls back to the system
 * DPI, and that to the standard DPI.
 */
#include "Dpi.h"

#include "SystemLibrary.h"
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
using GetDpiForMonitorCall = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int EffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

}  // namespace

int SystemDpi() {
    static const auto call = User32<GetDpiForSystemCall>("GetDpiForSystem");
    if (call != nullptr) return static_cast<int>(call());
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : forms::StandardDpi;
}

int MonitorDpi(HWND window) {
    // shcore is loaded only where GetDpiForWindow is missing: Windows 8.1.
    static const auto call = [] {
        HMODULE shcore = LoadSystemLibrary(L"shcore.dll");
        return shcore == nullptr ? nullptr
                                 : reinterpret_cast<GetDpiForMonitorCall>(reinterpret_cast<void*>(
                                       GetProcAddress(shcore, "GetDpiForMonitor")));
    }();
    UINT x = 0, y = 0;
    if (call == nullptr ||
        FAILED(call(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), EffectiveDpi, &x, &y)))
        return 0;
    // The vertical DPI is used; the 0 returned on failure makes WindowDpi fall back to the system
    // DPI.
    return static_cast<int>(y);
}

int WindowDpi(HWND window) {
    static const auto call = User32<GetDpiForWindowCall>("GetDpiForWindow");
    const int dpi = call != nullptr ? static_cast<int>(call(window)) : MonitorDpi(window);
    return dpi > 0 ? dpi : SystemDpi();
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
