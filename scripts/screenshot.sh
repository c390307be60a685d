#!/usr/bin/env bash
# Runs the built program on a virtual X screen with a window manager and saves a screenshot.
# Usage: scripts/screenshot.sh OUT.png [XDOTOOL-COMMAND...]
#   Each further argument is one xdotool command run against the main window before the shot,
#   e.g. scripts/screenshot.sh start.png "key space" "type 12".
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "$1")
shift
program=${LIMARIS_PROGRAM:-build/dev/ui/limaris}
[[ -x $program ]] || { echo "screenshot: build the program first ($program)" >&2; exit 1; }

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp &
xvfb=$!
trap 'kill $program_pid $wm $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
"$program" &
program_pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name 'Лимарис' 2>/dev/null | head -1 || true)
    [[ -n $window ]] && break
    sleep 0.1
done
[[ -n $window ]] || { echo "screenshot: the window did not appear" >&2; exit 1; }
sleep 0.5
for command in "$@"; do
    # shellcheck disable=SC2086
    xdotool $command
    sleep 0.3
done
import -window root "$out"
echo "$out"
