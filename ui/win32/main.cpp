#include <windows.h>

#include "Program.h"

// The command line is not read.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    limaris::win32::Program program(instance);
    program.Start();
    return program.Run();
}
