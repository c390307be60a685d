#!/usr/bin/env bash
# Runs the program file from a read-only folder (as from a write-protected stick or a share),
# with that folder as the working folder: the main window opens, the program ends with exit
# code 0 when asked to close, and nothing in the folder has changed.
# Usage: check-read-only.sh SESSION-DIR PROGRAM.exe
set -euo pipefail
session=$(cd "$(dirname "$0")" && pwd)/wine-session.sh
dir=$1 program=$2
fail() { echo "check-read-only: $*" >&2; exit 1; }
folder="$dir/read-only/Только чтение"
stopped() { ! "$session" run "$dir" tasklist | grep -qi '^limaris.exe'; }
end_program() { "$session" run "$dir" taskkill /IM limaris.exe >/dev/null 2>&1 || true; }

[[ -d $folder ]] && chmod -R u+w "$dir/read-only"
rm -rf "$dir/read-only"
mkdir -p "$folder"
cp "$program" "$folder/limaris.exe"
chmod -R a-w "$dir/read-only"
# Permissions do not bind root: the folder's listing, with sizes and times, is compared as well.
before=$(ls -la --time-style=full-iso "$folder")

(cd "$folder" && "$session" run "$dir" limaris.exe) >"$dir/read-only.log" 2>&1 &
runner=$!
"$session" shell "$dir" bash -c '
    for _ in $(seq 300); do xdotool search --name "^Лимарис \(8-ая, 16-ая и 10-ая\)$" && exit 0; sleep 0.1; done
    exit 1' >/dev/null || { end_program; fail "no main window: $(cat "$dir/read-only.log")"; }
end_program
deadline=$((SECONDS + 30))
until stopped; do ((SECONDS < deadline)) || fail "the program did not end"; sleep 0.1; done
status=0
wait $runner || status=$?
[[ $status -eq 0 ]] || fail "the program ended with exit code $status: $(cat "$dir/read-only.log")"
[[ $(ls -la --time-style=full-iso "$folder") == "$before" ]] || fail "the folder changed"
chmod -R u+w "$dir/read-only"
rm -rf "$dir/read-only"
echo "check-read-only: ran from a read-only folder and ended with exit code 0"
