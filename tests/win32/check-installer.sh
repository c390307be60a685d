#!/usr/bin/env bash
# Installs the Windows installer silently in the Wine session, starts the installed program and
# waits for its main window, ends it, uninstalls, and checks that the files come and go.
# Usage: check-installer.sh SESSION-DIR INSTALLER.exe
set -euo pipefail
session=$(dirname "$0")/wine-session.sh
dir=$1 installer=$2
drive=$dir/prefix/drive_c
folder="$drive/Program Files/Limaris"
fail() { echo "check-installer: $*" >&2; exit 1; }
wait_for() {  # wait_for SECONDS COMMAND...
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}
shortcut() { find "$drive" -name 'Лимарис.lnk' -path '*Start Menu*' | grep -q .; }

"$session" run "$dir" "$installer" /S || fail "the installer failed"
wait_for 60 test -f "$folder/Uninstall.exe" || fail "no uninstaller in $folder"
for file in limaris.exe LICENSE.txt Uninstall.exe; do
    [[ -f $folder/$file ]] || fail "$file not installed"
done
wait_for 30 shortcut || fail "no Start-menu shortcut"

# The installed program opens its main window; asked to close, it ends with exit code 0.
"$session" run "$dir" 'C:\Program Files\Limaris\limaris.exe' >"$dir/installed-run.log" 2>&1 &
program=$!
end_program() { "$session" run "$dir" taskkill /IM limaris.exe >/dev/null 2>&1 || true; }
# xdotool takes a regular expression: the title's parentheses are escaped.
"$session" shell "$dir" bash -c '
    for _ in $(seq 300); do xdotool search --name "^Лимарис \(8-ая, 16-ая и 10-ая\)$" && exit 0; sleep 0.1; done
    exit 1' >/dev/null || { end_program; fail "the installed program showed no window"; }
end_program
wait_for 30 bash -c "! kill -0 $program" || fail "the program did not end"
status=0
wait $program || status=$?
[[ $status -eq 0 ]] || fail "the program ended with exit code $status"

# The uninstaller copies itself away and returns at once: wait for the files to go.
"$session" run "$dir" 'C:\Program Files\Limaris\Uninstall.exe' /S || fail "the uninstaller failed"
wait_for 60 bash -c "[[ ! -e '$folder/limaris.exe' && ! -e '$folder/Uninstall.exe' ]]" ||
    fail "files left in $folder"
wait_for 30 bash -c "! find '$drive' -name 'Лимарис.lnk' | grep -q ." || fail "the shortcut stayed"
echo "check-installer: installed, started, ended and uninstalled"
