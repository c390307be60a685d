#!/usr/bin/env bash
# Installs the Windows installer silently in the Wine session, checks where the program, its
# Start-menu shortcut and its uninstall entry went, starts the program through the shortcut and
# waits for its main window, ends it, uninstalls, and checks that everything goes.
# Usage: check-installer.sh SESSION-DIR INSTALLER.exe CASE MACHINE
#   CASE     all-users (/S), current-user (/S /CurrentUser), all-users-switch (/S /AllUsers) or
#            named-folder (/S /D= a folder with Cyrillic letters and spaces)
#   MACHINE  the architecture of the program that must be installed: i386 or x86-64
set -euo pipefail
session=$(dirname "$0")/wine-session.sh
dir=$1 installer=$2 case=$3 machine=$4
fail() { echo "check-installer $case: $*" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/poll.sh"
win() { "$session" run "$dir" "$@" | tr -d '\r'; }
unix() { win winepath -u "$1"; }

key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Limaris'
machine_menu='C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
user_menu="$(win cmd /c echo %APPDATA%)\\Microsoft\\Windows\\Start Menu\\Programs"
case $case in
    all-users)
        switches='/S' folder='C:\Program Files\Limaris' root=HKLM other=HKCU menu=$machine_menu ;;
    all-users-switch)
        switches='/S /AllUsers' folder='C:\Program Files\Limaris' root=HKLM other=HKCU
        menu=$machine_menu ;;
    current-user)
        switches='/S /CurrentUser' root=HKCU other=HKLM menu=$user_menu
        folder="$(win cmd /c echo %LOCALAPPDATA%)\\Programs\\Limaris" ;;
    named-folder)
        folder='C:\Школа № 7\Мои программы\Лимарис'
        switches="/S /D=$folder" root=HKLM other=HKCU menu=$machine_menu ;;
    *) fail "no such case" ;;
esac

drive=$(unix 'C:\')
if [[ $machine == x86-64 && ! -f $drive/windows/syswow64/kernel32.dll ]]; then
    fail "the Wine prefix has no 32-bit part: a 32-bit installer cannot be tried in it"
fi
program=$(unix "$folder\\limaris.exe")
uninstaller=$(unix "$folder\\Uninstall.exe")
shortcut=$(unix "$menu\\Лимарис.lnk")
entry() {  # entry ROOT: the install folder the uninstall entry in ROOT names, if any
    # Exported, as UTF-16: reg query prints what its code page lacks as question marks.
    local file=$dir/uninstall-entry.reg
    rm -f "$file"
    win reg export "$1\\$key" "$(win winepath -w "$file")" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r' |
        sed -n 's/^"InstallLocation"="\(.*\)"$/\1/p' | sed 's/\\\\/\\/g'
}

# Wine gives every user an administrator's rights, so the rights the installer asks of Windows
# are read from its manifest: an administrator's only where one runs it (highestAvailable), so
# that anyone else can install for their own account without an administrator's password.
level=$(strings -a "$installer" | grep -o 'requestedExecutionLevel level="[A-Za-z]*"') ||
    fail "no execution level in the installer's manifest"
[[ $level == *'"highestAvailable"' ]] || fail "the installer asks for $level"

# cmd passes the command line on as it is: /D= must come last and unquoted, spaces and all.
win cmd /c "$(win winepath -w "$installer") $switches" || fail "the installer failed"
wait_for 60 test -f "$uninstaller" || fail "no uninstaller in $folder"
for file in limaris.exe LICENSE.txt Uninstall.exe; do
    [[ -f $(unix "$folder\\$file") ]] || fail "$file not installed in $folder"
done
format=$(x86_64-w64-mingw32-objdump -f "$program" | sed -n 's/.*file format pei-//p')
[[ $format == "$machine" ]] || fail "installed the $format program, not the $machine one"
wait_for 30 test -f "$shortcut" || fail "no shortcut $menu\\Лимарис.lnk"
[[ $(entry "$root") == "$folder" ]] || fail "no uninstall entry in $root naming $folder"
[[ -z $(entry "$other") ]] || fail "an uninstall entry in $other too"
if [[ $machine == x86-64 && $root == HKLM ]]; then
    ! win reg query "$root\\$key" /reg:32 >/dev/null 2>&1 ||
        fail "the uninstall entry is in the registry's 32-bit view"
fi

# The shortcut opens the installed program's main window; asked to close, the program ends.
# Wine 8 finds a shortcut's target through the ANSI code page (1252 here), which has no Cyrillic
# letters: in such a folder the program is started by its path instead.
launch=$shortcut
[[ $case == named-folder ]] && launch=$program
title='^Лимарис \(8-ая, 16-ая и 10-ая\)$'  # xdotool takes a regular expression
stopped() { ! win tasklist | grep -qi '^limaris.exe'; }
end_program() { win taskkill /IM limaris.exe >/dev/null 2>&1 || true; }
# A shortcut that leads nowhere leaves start waiting behind an error box: it runs aside.
win start /unix "$launch" >"$dir/start.log" 2>&1 &
starter=$!
"$session" shell "$dir" bash -c "
    for _ in \$(seq 300); do xdotool search --name '$title' && exit 0; sleep 0.1; done
    exit 1" >/dev/null || {
    end_program
    win taskkill /F /IM start.exe >/dev/null 2>&1 || true
    fail "$launch opened no main window: $(cat "$dir/start.log")"
}
wait $starter || fail "start failed: $(cat "$dir/start.log")"
end_program
wait_for 30 stopped || fail "the program did not end"

# The uninstaller copies itself away and returns at once: wait for everything to go.
win "$(win winepath -w "$uninstaller")" /S || fail "the uninstaller failed"
wait_for 60 bash -c "[[ ! -e '$program' && ! -e '$uninstaller' && ! -e '$shortcut' ]]" ||
    fail "files left in $folder or the shortcut stayed"
[[ ! -e $(unix "$folder") ]] || fail "the folder $folder stayed"
[[ -z $(entry "$root") ]] || fail "the uninstall entry in $root stayed"
echo "check-installer $case: the $machine program installed in $folder, started from its" \
    "shortcut, ended and uninstalled"
