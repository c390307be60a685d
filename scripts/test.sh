#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run test
cmake -S . -B build/dev -G Ninja -DLIMARIS_WERROR=ON >/dev/null
cmake --build build/dev
ctest --test-dir build/dev --output-on-failure --timeout 600 -j2
