#!/usr/bin/env bash
# Runs the built program on a virtual X screen with a window manager and saves a screenshot.
# Usage: scripts/screenshot.sh OUT.png [XDOTOOL-COMMAND...]
#   Each further argument is one xdotool command run before the shot,
#   e.g. scripts/screenshot.sh start.png "key space" "type 12".
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "$1")
shift
program=$(realpath -m "${LIMARIS_PROGRAM:-build/dev/ui/qt/limaris}")
[[ -x $program ]] || { echo "screenshot: build the program first ($program)" >&2; exit 1; }

shoot() {
    local out=$1 program=$2
    shift 2
    "$program" </dev/null >/dev/null 2>&1 &
    local pid=$!
    trap 'kill $pid 2>/dev/null || true' EXIT
    for _ in $(seq 100); do
        xdotool search --name 'Лимарис' >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdotool search --name 'Лимарис' >/dev/null || { echo "screenshot: no window" >&2; return 1; }
    sleep 0.5
    for command in "$@"; do
        # shellcheck disable=SC2086
        xdotool $command
        sleep 0.3
    done
    import -window root "$out"
    echo "$out"
}
export -f shoot
exec tests/windows/run-on-xvfb.sh bash -c 'shoot "$@"' shoot "$out" "$program" "$@"
