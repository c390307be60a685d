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
fail() {
    echo "run-on-xvfb: $1" >&2
    [[ -z ${2:-} ]] || cat "$2" >&2
    exit 1
}

# The server picks a free display itself and writes its number to the pipe. Without -noreset
# it resets whenever its last client leaves, and a client connecting just then is refused.
mkfifo "$work/display"
# Its output goes to a file: an inherited pipe would keep the caller waiting for its end.
Xvfb -noreset -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 number <"$work/display" || fail "Xvfb did not start" "$work/xvfb.log"
export DISPLAY=:$number
export XDG_RUNTIME_DIR=$work
export QT_QPA_PLATFORM=xcb

# No client connects before one has been accepted.
deadline=$((SECONDS + 20))
until xdpyinfo >/dev/null 2>&1; do
    kill -0 "$xvfb" 2>/dev/null || fail "Xvfb ended" "$work/xvfb.log"
    ((SECONDS < deadline)) || fail "Xvfb accepts no connection" "$work/xvfb.log"
    sleep 0.05
done

# Starts openbox and waits until it manages the screen; fails if openbox ends first.
start_window_manager() {
    openbox --sm-disable </dev/null >"$work/openbox.log" 2>&1 &
    wm=$!
    local deadline=$((SECONDS + 20))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        kill -0 "$wm" 2>/dev/null || { wait "$wm" 2>/dev/null || true; wm=""; return 1; }
        ((SECONDS < deadline)) || fail "openbox did not start" "$work/openbox.log"
        sleep 0.05
    done
}
if ! start_window_manager; then
    echo "run-on-xvfb: openbox ended at start; starting it again" >&2
    cat "$work/openbox.log" >&2
    start_window_manager || fail "openbox ended" "$work/openbox.log"
fi

"$@"
