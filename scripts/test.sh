#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test:
# first the engine and window tests built with AddressSanitizer and UndefinedBehaviorSanitizer,
# then the whole suite of the ordinary build, then the Windows program's tests under Wine, then the
# web page's tests in a headless browser.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run test windows windows-test web web-test
# Debian's own node comes without npm; a node from elsewhere brings its own.
command -v npm >/dev/null || scripts/install-deps.sh web-npm

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLIMARIS_WERROR=ON -DLIMARIS_SANITIZE=ON >/dev/null
cmake --build build/asan
ctest --test-dir build/asan --output-on-failure --timeout 600 -j2 -LE 'e2e|package'

cmake -S . -B build/dev -G Ninja -DLIMARIS_WERROR=ON >/dev/null
cmake --build build/dev
ctest --test-dir build/dev --output-on-failure --timeout 600 -j2

# The Windows program, cross-built with mingw-w64 for 32-bit and 64-bit Windows: engine, window
# data and window tests, and the installer, run under Wine on a private virtual screen; the 32-bit
# build in a 32-bit prefix. The 64-bit tree's installer holds the 32-bit program too and is tried
# in both kinds of prefix.
cmake -S . -B build/win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DLIMARIS_WERROR=ON -DLIMARIS_BUILD_TESTS=ON >/dev/null
cmake --build build/win32
ctest --test-dir build/win32 --output-on-failure --timeout 600 -j2

cmake -S . -B build/win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DLIMARIS_WERROR=ON -DLIMARIS_BUILD_TESTS=ON \
    -DLIMARIS_WIN32_PROGRAM="$PWD/build/win32/ui/win32/limaris.exe" >/dev/null
cmake --build build/win64
ctest --test-dir build/win64 --output-on-failure --timeout 600 -j2

# The web page, built with emscripten and driven in Debian's Chromium, headless, from node.
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DLIMARIS_WERROR=ON \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node || command -v nodejs)" >/dev/null
cmake --build build/web
ctest --test-dir build/web --output-on-failure --timeout 600 -j2
