#!/usr/bin/env bash
# Signs Windows program files in place (Authenticode, SHA-256) with osslsigncode.
# Usage: scripts/sign-windows.sh FILE.exe...
# Environment:
#   LIMARIS_SIGN_PKCS12     the code-signing certificate with its private key (.p12 or .pfx)
#   LIMARIS_SIGN_PASSWORD   the password of that file
#   LIMARIS_SIGN_TIMESTAMP  optional: an RFC 3161 timestamp server, so that the signature stays
#                           valid after the certificate expires
set -euo pipefail
fail() { echo "sign-windows: $*" >&2; exit 1; }
[[ $# -gt 0 ]] || fail "no file given"
[[ -n ${LIMARIS_SIGN_PKCS12:-} ]] || fail "LIMARIS_SIGN_PKCS12 is not set"
[[ -f $LIMARIS_SIGN_PKCS12 ]] || fail "no certificate file $LIMARIS_SIGN_PKCS12"
command -v osslsigncode >/dev/null || fail "osslsigncode is not installed"
timestamp=()
[[ -n ${LIMARIS_SIGN_TIMESTAMP:-} ]] && timestamp=(-ts "$LIMARIS_SIGN_TIMESTAMP")

for file in "$@"; do
    signed=$file.signed
    # The password goes through a pipe, not the command line, where other users could see it.
    printf '%s' "${LIMARIS_SIGN_PASSWORD:-}" |
        osslsigncode sign -pkcs12 "$LIMARIS_SIGN_PKCS12" -readpass - -h sha256 \
            -n "Лимарис" "${timestamp[@]}" -in "$file" -out "$signed" >/dev/null ||
        { rm -f "$signed"; fail "could not sign $file"; }
    chmod --reference="$file" "$signed"
    mv "$signed" "$file"
done
