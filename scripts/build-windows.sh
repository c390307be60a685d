#!/usr/bin/env bash
# Cross-builds the Windows program on Debian with mingw-w64, for 32-bit and for 64-bit Windows,
# and packs it into build/windows/: each program file in a zip of its own and one installer for
# both. With LIMARIS_SIGN_PKCS12 and LIMARIS_SIGN_PASSWORD set (see scripts/sign-windows.sh) the
# program files, the uninstaller and the installer are signed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/install-deps.sh windows
sign=(-DLIMARIS_SIGN_COMMAND=)
if [[ -n ${LIMARIS_SIGN_PKCS12:-} ]]; then
    scripts/install-deps.sh sign
    sign=(-DLIMARIS_SIGN_COMMAND="$root/scripts/sign-windows.sh")
fi

# build TREE TOOLCHAIN [CMAKE-ARGUMENT...]: the program, signed if asked, then its zip and more.
build() {
    local tree=build/$1 toolchain=cmake/$2
    shift 2
    cmake -S . -B "$tree" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DLIMARIS_WERROR=ON -DLIMARIS_BUILD_TESTS=OFF "${sign[@]}" "$@" >/dev/null
    # Linked afresh each time: a file signed by an earlier run is not shipped by an unsigned one.
    rm -f "$tree/ui/win32/limaris.exe"
    cmake --build "$tree" --target limaris
    [[ -z ${LIMARIS_SIGN_PKCS12:-} ]] || scripts/sign-windows.sh "$tree/ui/win32/limaris.exe"
}
build win32-release mingw-w64-i686.cmake
cmake --build build/win32-release --target windows-zip
# The 64-bit tree makes the installer, with the 32-bit program in it as well.
build win64-release mingw-w64-x86_64.cmake \
    -DLIMARIS_WIN32_PROGRAM="$root/build/win32-release/ui/win32/limaris.exe"
cmake --build build/win64-release --target windows-zip installer

rm -rf build/windows
mkdir -p build/windows/win32 build/windows/win64
cp build/win32-release/ui/win32/limaris.exe build/windows/win32/
cp build/win64-release/ui/win32/limaris.exe build/windows/win64/
cp build/win32-release/limaris-*-win32.zip build/win64-release/limaris-*-win64.zip \
    build/win64-release/limaris-*-setup.exe build/windows/
ls -l build/windows build/windows/win32 build/windows/win64
