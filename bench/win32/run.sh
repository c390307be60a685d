#!/usr/bin/env bash
# Measures the Windows program against a bare Win32 window of the same size (bench/win32/bare.cpp)
# under Wine on a private virtual screen: the time from the start of the process to its window
# shown and to its window drawn, medians over alternating runs; and the size of the program file.
# Usage: bench/win32/run.sh [--runs N]   (default 20)
# Environment: LIMARIS_BENCH_BUILD, the build directory (default build/bench-win64).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${LIMARIS_BENCH_BUILD:-$root/build/bench-win64}
runs=20
[[ ${1:-} == --runs ]] && runs=$2

"$root/scripts/install-deps.sh" windows windows-test
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" -j2 >/dev/null

session=$root/tests/win32/wine-session.sh
trap '"$session" cleanup "$build/wine"' EXIT
"$session" setup "$build/wine"
program=$build/limaris/ui/win32/limaris.exe
"$session" run "$build/wine" "$build/launch.exe" "$runs" "$program" "$build/bare.exe" \
    "$build/bare-manifest.exe" |
    tee "$build/launch.txt"
# The goal compares like with like: the bare window with the program's manifest, which loads
# common controls 6 as the program does.
awk -F'\t' '{ split($2, s, " "); split($3, d, " "); shown[NR] = s[2]; drawn[NR] = d[2] }
    END {
        printf "ratio to bare with the manifest\tshown %.2f\tdrawn %.2f\n",
            shown[1] / shown[3], drawn[1] / drawn[3]
        printf "ratio to bare without it\tshown %.2f\tdrawn %.2f\n",
            shown[1] / shown[2], drawn[1] / drawn[2]
    }' "$build/launch.txt"
echo "limaris.exe: $(stat -c %s "$program") bytes; imports:" \
    "$(x86_64-w64-mingw32-objdump -p "$program" | awk '/DLL Name/ { printf "%s ", $3 }')"
