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
    # A package installed for two architectures (libwine) has a status line for each.
    statuses=$(dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null || true)
    grep -qx 'install ok installed' <<<"$statuses" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
# Packages of another architecture (wine32:i386) need it added to dpkg first.
for package in "${missing[@]}"; do
    architecture=${package#*:}
    [[ $architecture != "$package" ]] || continue
    dpkg --print-foreign-architectures | grep -qx "$architecture" ||
        "${sudo[@]}" dpkg --add-architecture "$architecture"
done
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
