#pragma once

#include <windows.h>

namespace limaris::win32 {

// Screen density: the calls of Windows 10 and later, of 8.1 where those are missing, and the
// system-wide answers elsewhere.
int SystemDpi();
// GetDpiForWindow (Windows 10), else the density of the window's monitor, else the system's.
int WindowDpi(HWND window);
// The density of the monitor the window is on (GetDpiForMonitor, Windows 8.1 on); 0 without it.
int MonitorDpi(HWND window);
// The outer rectangle of a window whose client area is `client`.
RECT FrameAround(RECT client, DWORD style, DWORD exStyle, int dpi);

}  // namespace limaris::win32
