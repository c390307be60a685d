# What both mingw-w64 toolchain files share; each sets limaris_mingw (the target triple) and
# CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Windows)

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
