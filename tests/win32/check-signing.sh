#!/usr/bin/env bash
# Signs with scripts/sign-windows.sh and a throwaway certificate made here: the program file, and
# an installer made with signing on, whose uninstaller is signed as makensis writes it; checks
# each signature with osslsigncode, and the uninstaller's after installing in the Wine session.
# Usage: check-signing.sh SESSION-DIR WORK-DIR PROGRAM.exe
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
session=$here/wine-session.sh
dir=$1 work=$2 program=$3
fail() { echo "check-signing: $*" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/poll.sh"
win() { "$session" run "$dir" "$@" | tr -d '\r'; }
verify() { osslsigncode verify -CAfile "$work/signer.pem" -in "$1" 2>&1; }
signed() { verify "$1" | grep -q '^Signature verification: ok'; }

rm -rf "$work"
mkdir -p "$work"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Limaris test signer" \
    -addext keyUsage=critical,digitalSignature -addext extendedKeyUsage=codeSigning \
    -keyout "$work/signer.key" -out "$work/signer.pem" 2>/dev/null
export LIMARIS_SIGN_PKCS12=$work/signer.p12 LIMARIS_SIGN_PASSWORD='школа 7 пароль'
openssl pkcs12 -export -inkey "$work/signer.key" -in "$work/signer.pem" -out "$LIMARIS_SIGN_PKCS12" \
    -passout env:LIMARIS_SIGN_PASSWORD

cp "$program" "$work/limaris.exe"
! signed "$work/limaris.exe" || fail "an unsigned program passed the check"
! LIMARIS_SIGN_PASSWORD=wrong "$root/scripts/sign-windows.sh" "$work/limaris.exe" 2>/dev/null ||
    fail "signed with a wrong password"
cmp -s "$program" "$work/limaris.exe" || fail "a failed signing changed the program"
"$root/scripts/sign-windows.sh" "$work/limaris.exe" || fail "could not sign the program"
signed "$work/limaris.exe" || fail "the program's signature: $(verify "$work/limaris.exe")"
verify "$work/limaris.exe" | grep -q 'CN=Limaris test signer' || fail "signed by someone else"

makensis -V1 -INPUTCHARSET UTF8 -DVERSION=0.0.1 -DOUTFILE="$work/limaris-setup.exe" \
    -DLICENSE="$root/LICENSE" -DICON="$root/assets/icon.ico" -DPROGRAM64="$work/limaris.exe" \
    -DPROGRAM32="$work/limaris.exe" -DSIGN="$root/scripts/sign-windows.sh" \
    "$root/cmake/limaris.nsi" || fail "makensis failed"
signed "$work/limaris-setup.exe" || fail "the installer's signature: $(verify "$work/limaris-setup.exe")"

# The uninstaller exists only once installed.
folder='C:\Signed\Limaris'
win "$(win winepath -w "$work/limaris-setup.exe")" /S /CurrentUser "/D=$folder" ||
    fail "the signed installer failed"
uninstaller=$(win winepath -u "$folder\\Uninstall.exe")
wait_for 60 test -f "$uninstaller" || fail "no uninstaller"
signed "$uninstaller" || fail "the uninstaller's signature: $(verify "$uninstaller")"
signed "$(win winepath -u "$folder\\limaris.exe")" || fail "the installed program is not signed"
win "$(win winepath -w "$uninstaller")" /S || fail "the uninstaller failed"
wait_for 60 bash -c "[[ ! -e '$uninstaller' ]]" || fail "the uninstaller stayed"
rm -rf "$work"
echo "check-signing: program, installer and uninstaller signed and verified"
