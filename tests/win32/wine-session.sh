#!/usr/bin/env bash
# A Wine session for the Windows tests: a virtual X screen and a private Wine prefix, set up once
# and shared by the tests of one run.
#   wine-session.sh setup DIR [DPI]    start Xvfb, make the prefix (its screen at DPI dots per
#                                      inch, 96 unless given), keep its wineserver running
#   wine-session.sh run DIR PROGRAM... run a Windows program there; its exit code is ours
#   wine-session.sh gtest DIR PROGRAM... the same, and the GoogleTest summary must say all of at
#                                      least one test passed
#   wine-session.sh shell DIR COMMAND... run a Linux command with DISPLAY and WINEPREFIX set
#   wine-session.sh cleanup DIR        end the wineserver and Xvfb, remove the prefix
# WINEARCH=win32 at setup makes a 32-bit prefix, as on 32-bit Windows; otherwise the prefix is
# 64-bit with 32-bit support, as on 64-bit Windows.
set -euo pipefail

action=$1 dir=$2
shift 2
wineserver=/usr/lib/wine/wineserver

environment() {
    export WINEPREFIX=$dir/prefix
    if [[ $(cat "$dir/arch" 2>/dev/null) == win32 ]]; then
        export WINEARCH=win32
        wine=/usr/lib/wine/wine
    else
        unset WINEARCH
        wine=/usr/lib/wine/wine64
    fi
    export WINEDEBUG=${WINEDEBUG:--all}
    # No .NET or Gecko installers at the first start; a crash ends the program instead of opening
    # the debugger, whose dialog would wait for ever.
    export WINEDLLOVERRIDES="mscoree=d;mshtml=d;winemenubuilder.exe=d;winedbg.exe=d"
    if [[ -f $dir/display ]]; then export DISPLAY=:$(cat "$dir/display"); fi
}

source "$(dirname "${BASH_SOURCE[0]}")/poll.sh"

case $action in
    setup)
        "$0" cleanup "$dir" 2>/dev/null || true
        mkdir -p "$dir"
        echo "${WINEARCH:-win64}" >"$dir/arch"
        # The server picks a free display and writes its number; -noreset keeps it up between
        # clients. Its output goes to a file: an inherited pipe would hold up the caller.
        setsid Xvfb -displayfd 3 -noreset -screen 0 1920x1200x24 -nolisten tcp \
            3>"$dir/display.new" </dev/null >"$dir/xvfb.log" 2>&1 &
        echo $! >"$dir/xvfb.pid"
        wait_for 20 grep -q '[0-9]' "$dir/display.new" || { cat "$dir/xvfb.log" >&2; exit 1; }
        tr -dc 0-9 <"$dir/display.new" >"$dir/display"
        environment
        wait_for 20 xdpyinfo || { echo "wine-session: Xvfb did not answer" >&2; exit 1; }
        mkdir -p "$WINEPREFIX"
        setsid "$wineserver" -p </dev/null >"$dir/wineserver.log" 2>&1
        "$wine" wineboot -i </dev/null >"$dir/wineboot.log" 2>&1
        # Wine has no Arial: Liberation Sans serves it, as on the Linux side. Wine draws the
        # window frames itself, with no window manager between it and the screen.
        "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ \
            /d 'Liberation Sans' /f </dev/null >>"$dir/wineboot.log" 2>&1
        "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
            </dev/null >>"$dir/wineboot.log" 2>&1
        if [[ -n ${1:-} ]]; then
            "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
                </dev/null >>"$dir/wineboot.log" 2>&1
        fi
        ;;
    run | gtest)
        environment
        out=$(mktemp "$dir/output.XXXXXX")
        # Output to a file: Wine's helpers keep inherited pipes open after the program ends.
        status=0
        "$wine" "$@" </dev/null >"$out" 2>&1 || status=$?
        cat "$out"
        if [[ $action == gtest && $status -eq 0 ]]; then
            # Only a run that got to its summary, with nothing failed, passed; a filter that
            # matches nothing runs no test and passes nothing.
            if grep -q '^\[  PASSED  \] 0 tests' "$out"; then
                echo "wine-session: no test ran" >&2
                status=1
            elif ! grep -q '^\[  PASSED  \] [1-9][0-9]* test' "$out" || grep -q '^\[  FAILED  \]' "$out"; then
                echo "wine-session: no summary of all tests passed" >&2
                status=1
            fi
        fi
        rm -f "$out"
        exit "$status"
        ;;
    shell)
        environment
        "$@"
        ;;
    cleanup)
        environment
        [[ -d $WINEPREFIX ]] && "$wineserver" -k 2>/dev/null || true
        if [[ -f $dir/xvfb.pid ]]; then
            pid=$(cat "$dir/xvfb.pid")
            kill "$pid" 2>/dev/null || true
            wait_for 5 bash -c "! kill -0 $pid" || kill -KILL "$pid" 2>/dev/null || true
        fi
        rm -rf "$dir/prefix" "$dir/xvfb.pid" "$dir/display" "$dir/display.new" "$dir/arch"
        ;;
    *)
        echo "usage: $0 setup|run|gtest|shell|cleanup DIR [PROGRAM...]" >&2
        exit 2
        ;;
esac
