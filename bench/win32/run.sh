#!/usr/bin/env bash
# Measures the Windows program against a bare Win32 window of the same size (bench/win32/bare.cpp)
# under Wine on a private virtual screen: the time from the start of the process to its window
# shown and to its window drawn, medians over alternating runs; and the size of the program file.
# With --requests, also the requests each sends to the wineserver until its window is drawn
# (bench/win32/requests.sh), a figure the machine's load leaves alone.
# Usage: bench/win32/run.sh [--runs N] [--requests]   (runs: default 20)
# Environment: LIMARIS_BENCH_BUILD, the build directory (default build/bench-win64).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${LIMARIS_BENCH_BUILD:-$root/build/bench-win64}
runs=20
requests=0
while (($#)); do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --requests) requests=1; shift ;;
        *) echo "usage: $0 [--runs N] [--requests]" >&2; exit 2 ;;
    esac
done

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
if ((requests)); then
    "$session" shell "$build/wine" "$here/requests.sh" "$program" Form1 "$build/bare.exe" bare \
        "$build/bare-manifest.exe" bare | tee "$build/requests.txt"
    awk -F'\t' '{ split($2, r, " "); n[NR] = r[1] }
        END { printf "requests: ratio to bare with the manifest %.2f, without it %.2f\n",
            n[1] / n[3], n[1] / n[2] }' "$build/requests.txt"
fi
