# Cross-builds the Windows program on Debian with mingw-w64 (g++-mingw-w64-i686-posix):
#   cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(limaris_mingw i686-w64-mingw32)
set(CMAKE_C_COMPILER ${limaris_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${limaris_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${limaris_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${limaris_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One program file that needs none of mingw's DLLs: only Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
