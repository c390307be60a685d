#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run
cmake -S . -B build/app -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIMARIS_BUILD_TESTS=OFF >/dev/null
cmake --build build/app --target limaris
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "limaris: no display to open the window on; to see it without a desktop run: xvfb-run -a -s '-screen 0 1280x1024x24' build/app/ui/limaris" >&2
    exit 1
fi
exec build/app/ui/limaris
