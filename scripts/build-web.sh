#!/usr/bin/env bash
# Builds the web page with emscripten: one self-contained file, build/web/limaris.html, with the
# WebAssembly, the script, the styles, the rules picture and the icon inside. It opens from
# file:// or from any web server and asks the network for nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web

emcmake cmake -S . -B build/web-release -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DLIMARIS_WERROR=ON \
    -DLIMARIS_BUILD_TESTS=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node || command -v nodejs)" >/dev/null
cmake --build build/web-release --target limaris_web
mkdir -p build/web
cp build/web-release/ui/web/limaris.html build/web/limaris.html
ls -l build/web/limaris.html
