#!/usr/bin/env bash
# Installs the Debian packages of the given sections of debian-packages.txt that are missing.
# Usage: scripts/install-deps.sh SECTION...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

wanted=$(awk -v sections=" $* " '
    /^\[.*\]$/ { name = substr($0, 2, length($0) - 2); on = index(sections, " " name " ") > 0; next }
    /^[[:space:]]*(#|$)/ { next }
    on { print $1 }
' "$here/debian-packages.txt")

missing=()
for package in $wanted; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
