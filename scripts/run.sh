#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run
cmake -S . -B build/app -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIMARIS_BUILD_TESTS=OFF >/dev/null
cmake --build build/app --target limaris
exec build/app/ui/qt/limaris
