#pragma once

#include <windows.h>

namespace limaris::win32 {

// Loads one of Windows' own DLLs from the system folder only: never from the program's folder or
// the current one, where a file of the same name (in Downloads, on a stick) would come first.
HMODULE LoadSystemLibrary(const wchar_t* name);

}  // namespace limaris::win32
