#pragma once

#include <windows.h>

namespace limaris::win32 {

// Screen density calls of Windows 10 and later, with the older system-wide answers elsewhere.
int SystemDpi();
int WindowDpi(HWND window);
// The outer rectangle of a window whose client area is `client`.
RECT FrameAround(RECT client, DWORD style, DWORD exStyle, int dpi);

}  // namespace limaris::win32
