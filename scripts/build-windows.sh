#!/usr/bin/env bash
# Cross-builds the Windows program on Debian with mingw-w64 and packs it: the program file, a zip
# holding it alone, and the installer, all copied to build/windows/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows

cmake -S . -B build/win64-release -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DLIMARIS_WERROR=ON -DLIMARIS_BUILD_TESTS=OFF >/dev/null
cmake --build build/win64-release --target all installer

mkdir -p build/windows
cp build/win64-release/ui/win32/limaris.exe build/win64-release/limaris-*-win64.zip \
    build/win64-release/limaris-*-setup.exe build/windows/
ls -l build/windows
