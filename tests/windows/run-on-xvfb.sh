#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own, with the openbox window manager on it.
# Usage: run-on-xvfb.sh COMMAND [ARGUMENT...]
set -euo pipefail

work=$(mktemp -d)
xvfb="" wm=""
cleanup() {
    local pids=($wm $xvfb)
    if [[ ${#pids[@]} -gt 0 ]]; then
        kill "${pids[@]}" 2>/dev/null || true
        # A server still starting up may not heed the first signal; nothing may outlive the run.
        for _ in $(seq 50); do
            kill -0 "${pids[@]}" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "${pids[@]}" 2>/dev/null || true
        wait 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself and writes its number to the pipe.
mkfifo "$work/display"
# Its output goes to a file: an inherited pipe would keep the caller waiting for its end.
# -noreset: the server stays as it is when a client leaves, however short-lived.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 number <"$work/display" || { echo "run-on-xvfb: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$number
# Clients come only once the server surely takes them.
for _ in $(seq 200); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.05
done
xdpyinfo >/dev/null 2>&1 || { echo "run-on-xvfb: Xvfb takes no clients" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export XDG_RUNTIME_DIR=$work
export QT_QPA_PLATFORM=xcb

openbox --sm-disable </dev/null >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm" 2>/dev/null || { echo "run-on-xvfb: openbox ended" >&2; cat "$work/openbox.log" >&2; exit 1; }
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "run-on-xvfb: openbox did not start" >&2; exit 1; }

"$@"
