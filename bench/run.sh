#!/usr/bin/env bash
# Measures Limaris against a bare Qt 6 window of the same size (bench/bare), both built here in
# Release, on a private virtual X screen (Xvfb) with a small window manager (openbox) and a private
# D-Bus bus with the accessibility bus running, as on a desktop:
#   - start-up: time from the spawn to the window mapped, and to its first frame drawn;
#   - peak resident memory (VmHWM once the window is up; ru_maxrss at exit);
#   - CPU time used over idle seconds;
#   - the clock's rate against real time with the other core(s) busy, read from the window through
#     the accessibility interface;
#   - in-process costs: start-up phases, and Google Benchmark on the offscreen platform;
#   - with --instructions, the instructions each program runs from its start to its first frame
#     (callgrind), all threads and the main thread alone: a figure the machine's load leaves alone;
#   - that nothing of the rules or scratchpad windows is made or decoded at start;
#   - that every --compare program shows the same pixels as this one: the window at start and
#     after "Начать тест", the question and the clock left out.
#
# Usage: bench/run.sh [--runs N] [--idle-runs N] [--idle-seconds S] [--clock-seconds S]
#                     [--compare NAME=PROGRAM]... [--instructions] [--no-google] [--no-checks]
#   --runs N            start-up runs of each program, alternating (default 15; 0 skips them)
#   --idle-runs N       idle CPU runs (default 3; 0 skips them), each --idle-seconds long
#                       (default 60)
#   --clock-seconds S   how long the clock is read (default 300; 0 skips it)
#   --compare NAME=PROGRAM
#                       another build of the program (a patched copy, or the last release built
#                       with LIMARIS_SOURCE_DIR, say) timed in the same start-up rounds, counted
#                       with --instructions and compared pixel for pixel
#   --instructions      count instructions to the first frame under callgrind (about a minute)
# Environment: LIMARIS_BENCH_BUILD, the build directory (default build/bench); LIMARIS_BENCH_SHOTS,
# a folder that keeps the screenshots compared.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${LIMARIS_BENCH_BUILD:-$root/build/bench}
python=/usr/bin/python3  # the system's, which has pyatspi

runs=15
idle_runs=3
idle_seconds=60
clock_seconds=300
google=1
checks=1
instructions=0
compare=()
inside=0
while [[ $# -gt 0 ]]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --idle-runs) idle_runs=$2; shift 2 ;;
        --idle-seconds) idle_seconds=$2; shift 2 ;;
        --clock-seconds) clock_seconds=$2; shift 2 ;;
        --compare) compare+=("${2%%=*}=$(realpath -m "${2#*=}")"); shift 2 ;;
        --instructions) instructions=1; shift ;;
        --no-google) google=0; shift ;;
        --no-checks) checks=0; shift ;;
        --inside) inside=1; shift ;;
        *) echo "run.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done

if [[ $inside -eq 0 ]]; then
    cd "$root"
    scripts/install-deps.sh build run test bench
    cmake -S bench -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build"

    work=$(mktemp -d /tmp/limaris-bench.XXXXXX)
    trap 'rm -rf "$work"' EXIT
    export LIMARIS_BENCH_WORK=$work
    args=(--inside --runs "$runs" --idle-runs "$idle_runs" --idle-seconds "$idle_seconds"
          --clock-seconds "$clock_seconds")
    [[ $google -eq 1 ]] || args+=(--no-google)
    [[ $instructions -eq 0 ]] || args+=(--instructions)
    [[ $checks -eq 1 ]] || args+=(--no-checks)
    for c in "${compare[@]}"; do args+=(--compare "$c"); done
    # A private X screen with openbox, as the window tests have, and a private bus, as a desktop
    # has; without one Qt would autolaunch a bus for the display.
    # The accessibility services it starts talk on its output; only ours is shown.
    "$root/tests/windows/run-on-xvfb.sh" dbus-run-session -- "$here/run.sh" "${args[@]}" \
        2> >(grep -v -E 'fd limit|^dbus-daemon\[|SpiRegistry|X connection to' >&2) |
        grep --line-buffered -v 'SpiRegistry'
    exit
fi

# ---- Inside the private X screen and bus ---------------------------------------------------
work=$LIMARIS_BENCH_WORK
records=$work/records
: >"$records"
limaris=$build/limaris/ui/qt/limaris
bare=$build/bare/bare_window
launch=$build/launch
export QT_QPA_PLATFORM=xcb
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY QT_DEBUG_PLUGINS QT_LOGGING_RULES \
    QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

children=()
stop_children() {
    local pid
    for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
    children=()
}
trap stop_children EXIT

# The accessibility bus, running before any program starts, as on a desktop.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null

echo "Limaris benchmark on $(nproc) CPUs, Xvfb $DISPLAY 1280x1024x24 + openbox"
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# Start-up and memory, alternating. One untimed start of each first, to warm the caches.
programs=("limaris=$limaris" "bare=$bare" "floor=$build/floor_window")
for c in "${compare[@]}"; do programs+=("$c"); done
if ((runs > 0)); then
    for entry in "${programs[@]}"; do "$launch" -s 200 -- "${entry#*=}" >/dev/null 2>&1; done
fi
for ((i = 1; i <= runs; i++)); do
    for entry in "${programs[@]}"; do
        line=$("$launch" -s 700 -- "${entry#*=}" 2>/dev/null) ||
            { echo "run.sh: ${entry%%=*} did not start" >&2; exit 1; }
        echo "start ${entry%%=*} $line" >>"$records"
    done
done

# Instructions from the start to the first frame, which the first flush of the window's backing
# store puts on the screen: all threads, then the main thread alone (fontconfig may start on
# another one).
count_instructions() {
    local program=$1 out=$2 pid file
    shift 2
    valgrind --tool=callgrind --callgrind-out-file="$out.%p" --dump-after='QBackingStore::flush*' \
        "$@" "$program" >/dev/null 2>"$out.log" &
    pid=$!
    local deadline=$((SECONDS + 180))
    # With --separate-threads the main thread's first part is .1-01.
    until [[ -e $out.$pid.1 || -e $out.$pid.1-01 ]]; do
        kill -0 "$pid" 2>/dev/null || { cat "$out.log" >&2; return 1; }
        ((SECONDS < deadline)) || { kill "$pid"; return 1; }
        sleep 0.2
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    for file in "$out.$pid.1" "$out.$pid.1-01"; do
        [[ ! -e $file ]] || awk '/^summary:/ { print $2 }' "$file"
    done
}
if [[ $instructions -eq 1 ]]; then
    for entry in "${programs[@]}"; do
        name=${entry%%=*}
        [[ $name != floor ]] || continue
        total=$(count_instructions "${entry#*=}" "$work/callgrind.$name")
        main=$(count_instructions "${entry#*=}" "$work/callgrind-main.$name" --separate-threads=yes)
        echo "instructions $name total=$total main=$main" >>"$records"
    done
fi

# Start-up phases seen from inside, the same way alternating.
for ((i = 1; i <= (runs + 1) / 2; i++)); do
    for which in main bare; do
        "$launch" -s 100 -O "$work/phases" -- "$build/window_bench" --phases "$which" \
            >/dev/null 2>&1
        echo "phases $which $(cat "$work/phases")" >>"$records"
    done
done

# Idle CPU: both programs side by side over the same seconds.
for ((i = 1; i <= idle_runs; i++)); do
    "$launch" -s 2000 -i "$idle_seconds" -- "$limaris" >"$work/idle.limaris" 2>/dev/null &
    first=$!
    "$launch" -s 2000 -i "$idle_seconds" -- "$bare" >"$work/idle.bare" 2>/dev/null &
    second=$!
    wait "$first" "$second"
    echo "idle limaris $(cat "$work/idle.limaris")" >>"$records"
    echo "idle bare $(cat "$work/idle.bare")" >>"$records"
done

# The clock, read through AT-SPI, with all but one core kept busy.
if [[ $clock_seconds != 0 ]]; then
    line=$(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$launch" -k -s 500 -- "$limaris" 2>/dev/null)
    program_pid=${line#pid=}
    program_pid=${program_pid%% *}
    children+=("$program_pid")
    busy=$(($(nproc) > 1 ? $(nproc) - 1 : 1))
    for ((i = 0; i < busy; i++)); do
        yes >/dev/null &
        children+=($!)
    done
    result=$("$python" "$here/probe/clock.py" "$program_pid" "$clock_seconds" 10)
    stop_children
    echo "clock limaris busy=$busy $result" >>"$records"
fi

# In the process, on the offscreen platform.
json=""
if [[ $google -eq 1 ]]; then
    json=$work/google.json
    "$build/window_bench" --benchmark_repetitions=5 --benchmark_min_time=0.2 \
        --benchmark_out="$json" --benchmark_out_format=json >/dev/null 2>&1
fi

"$python" "$here/probe/report.py" "$records" $json
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

[[ $checks -eq 1 ]] || exit 0

# ---- Nothing of the rules or scratchpad windows at start -----------------------------------
echo
echo "Start-up check"
"$build/window_bench" --check-start 2>/dev/null | sed 's/^/  /'

# What the running program has loaded: Qt plugins and font files, from its memory map.
line=$("$launch" -k -s 700 -- "$limaris" 2>/dev/null)
program_pid=${line#pid=}
program_pid=${program_pid%% *}
children+=("$program_pid")
plugins=$(awk '$6 ~ /qt6\/plugins/ {print $6}' "/proc/$program_pid/maps" | sort -u |
    sed 's#.*/plugins/##' | paste -sd' ')
fonts=$(awk '$6 ~ /\/fonts\// {print $6}' "/proc/$program_pid/maps" | sort -u |
    sed 's#.*/##' | paste -sd' ')
stop_children
echo "  Qt plugins loaded at start: ${plugins:-none}"
echo "  font files mapped at start: ${fonts:-none}"

# The peak as /usr/bin/time -v reports it, for a 3-second run of each.
for entry in "limaris=$limaris" "bare=$bare"; do
    /usr/bin/time -v -o "$work/time.out" timeout -s TERM 3 "${entry#*=}" >/dev/null 2>&1 || true
    peak=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/time.out")
    echo "  /usr/bin/time -v, maximum resident set size of ${entry%%=*}: ${peak:-?} KiB"
done

# Every PNG decoded, from the start through opening the rules window, by a breakpoint in libpng.
if command -v gdb >/dev/null && command -v xdotool >/dev/null; then
    cat >"$work/png.gdb" <<'EOF'
set pagination off
set confirm off
set breakpoint pending on
handle SIGTERM nostop noprint pass
break png_read_info
commands
silent
printf "PNG decode\n"
bt 25
continue
end
run
EOF
    gdb -q -batch -x "$work/png.gdb" --args "$limaris" >"$work/gdb.out" 2>&1 &
    gdb_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Лимарис' | head -1 || true)
    sleep 1
    before=$(grep -c '^PNG decode' "$work/gdb.out" || true)
    if [[ -n $window ]]; then
        # Command5, "Правила", at twips (360, 4800) size (1335, 255).
        xdotool mousemove --window "$window" 68 328 click 1
        sleep 2
    fi
    program_pid=$(cat "/proc/$gdb_pid/task/$gdb_pid/children" 2>/dev/null | awk '{print $1}')
    [[ -z $program_pid ]] || kill "$program_pid" 2>/dev/null || true
    wait "$gdb_pid" 2>/dev/null || true
    "$python" - "$work/gdb.out" <<'EOF'
import re, sys
blocks = open(sys.argv[1], encoding="utf-8", errors="replace").read().split("PNG decode\n")[1:]
kinds = {"icon": 0, "rules": 0, "other": 0}
for b in blocks:
    if "Form2" in b:
        kinds["rules"] += 1
    elif re.search(r"QIcon|IconEngine|ConfigureApplication|[sS]etWindowIcon", b):
        kinds["icon"] += 1
    else:
        kinds["other"] += 1
print(f"  PNG decodes from start to the rules window open: {len(blocks)} "
      f"(window icon {kinds['icon']}, rules picture {kinds['rules']}, other {kinds['other']})")
EOF
    echo "  PNG decodes by the time the main window was up (before opening the rules): $before"
else
    echo "  (gdb or xdotool missing: PNG decodes not counted)"
fi

# ---- The same pixels as each --compare program ---------------------------------------------
# The window as the X server has it, at start and after "Начать тест", and its icon. The question
# (Label1) with the hint that comes with hexadecimal answers (Label8), the clock (Label11, Label13)
# and the answer box's blinking cursor differ from run to run and are painted over.
masked() {
    convert "$1" -fill black -draw 'rectangle 32,96 464,152' -draw 'rectangle 16,144 480,168' \
        -draw 'rectangle 168,72 224,96' -draw 'rectangle 264,72 320,96' \
        -draw 'rectangle 240,172 256,205' "$2"
}
shoot() {
    local program=$1 out=$2 line pid window
    # The pointer away from the window, which would draw a button under it raised.
    xdotool mousemove 1270 1010
    line=$("$launch" -k -s 700 -- "$program" 2>/dev/null)
    pid=${line#pid=}
    pid=${pid%% *}
    children+=("$pid")
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name 'Лимарис' | head -1)
    # Active, as a window just started from the desktop is: the focused control shows it.
    timeout 20 xdotool windowactivate --sync "$window"
    sleep 0.3  # the repaint that follows
    import -window "$window" "$out.start.png"
    xprop -id "$window" _NET_WM_ICON >"$out.icon.txt"
    # Command1 "Начать тест": twips (2160, 1560), size (3015, 495).
    xdotool mousemove --window "$window" 244 120 click 1
    local deadline=$((SECONDS + 10))
    # Started: the "Начать тест" button has gone from under the pointer.
    until [[ $(convert "$out.start.png" -crop 1x1+244+108 txt:- | tail -1) != \
        $(import -window "$window" -crop 1x1+244+108 txt:- | tail -1) ]]; do
        ((SECONDS < deadline)) || break
        sleep 0.05
    done
    # Then until two shots in a row agree: the frame is complete.
    import -window "$window" "$out.started.png"
    masked "$out.started.png" "$out.previous.png"
    while ((SECONDS < deadline)); do
        sleep 0.1
        import -window "$window" "$out.started.png"
        masked "$out.started.png" "$out.latest.png"
        [[ $(compare -metric AE "$out.previous.png" "$out.latest.png" null: 2>&1) != 0 ]] || break
        mv "$out.latest.png" "$out.previous.png"
    done
    stop_children
}
if [[ ${#compare[@]} -gt 0 ]]; then
    shoot "$limaris" "$work/shot.limaris"
    for c in "${compare[@]}"; do
        name=${c%%=*}
        shoot "${c#*=}" "$work/shot.$name"
        for screen in start started; do
            masked "$work/shot.limaris.$screen.png" "$work/a.png"
            masked "$work/shot.$name.$screen.png" "$work/b.png"
            differ=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
            [[ $differ == 0 ]] && verdict="the same pixels" || verdict="DIFFERENT: $differ pixels"
            echo "  $screen screen against $name: $verdict"
            [[ -z ${LIMARIS_BENCH_SHOTS:-} ]] || cp "$work/shot.limaris.$screen.png" \
                "$work/shot.$name.$screen.png" "$work/a.png" "$LIMARIS_BENCH_SHOTS/"
        done
        if cmp -s "$work/shot.limaris.icon.txt" "$work/shot.$name.icon.txt"; then
            echo "  window icon against $name: the same"
        else
            echo "  window icon against $name: DIFFERENT"
        fi
    done
fi
