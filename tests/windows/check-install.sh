#!/usr/bin/env bash
# Checks that an installation puts the program where a Linux desktop looks for it.
# Usage: check-install.sh tree BUILD_DIR    install with DESTDIR into a temporary directory
#        check-install.sh deb BUILD_DIR     build the Debian package and look inside it
set -euo pipefail
mode=$1
build=$(realpath "$2")
id=org.limaris.Limaris

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

expected=(
    usr/bin/limaris
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
    usr/share/doc/limaris/LICENSE
    usr/share/doc/limaris/copyright
)
for size in 16 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done

check_tree() {
    local root=$1
    for file in "${expected[@]}"; do
        [[ -f $root/$file ]] || fail "$file is missing"
    done
    [[ -x $root/usr/bin/limaris ]] || fail "usr/bin/limaris is not executable"
    for size in 16 24 32 48 64 128 256; do
        local icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
        [[ -f $icon ]] || continue
        file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "$icon: $(file -b "$icon")"
    done
    file -b "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" | grep -q SVG || fail "the scalable icon is no SVG"
    grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "the desktop entry names another icon"
    grep -qx "Exec=limaris" "$root/usr/share/applications/$id.desktop" || fail "the desktop entry starts another program"
    grep -q '^MIT License$' "$root/usr/share/doc/limaris/LICENSE" || fail "the licence is not the MIT licence"
    # Debian's machine-readable copyright format: a header, a Files paragraph, the licence text.
    local copyright=$root/usr/share/doc/limaris/copyright
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" || fail "copyright: no format line"
    grep -qx 'Files: \*' "$copyright" || fail "copyright: no Files paragraph"
    grep -qx 'License: Expat' "$copyright" || fail "copyright: no licence named"
    grep -qx ' Permission is hereby granted, free of charge, to any person obtaining a copy' "$copyright" || fail "copyright: no licence text"
    if grep -nvE '^( |$|[A-Za-z-]+:)' "$copyright"; then fail "copyright: a continuation line without its blank"; fi

    local output
    if ! output=$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1) ||
        grep -Eq 'error|warning' <<<"$output"; then
        fail "desktop-file-validate: $output"
    fi
    if ! output=$(appstreamcli validate-tree --no-net "$root" 2>&1) || grep -Eq '^ *[EW]: ' <<<"$output"; then
        fail "appstreamcli validate-tree: $output"
    fi
}

case $mode in
tree)
    DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
    check_tree "$work/root"
    unexpected=$(cd "$work/root" && find . -type f | sed 's|^\./||' | sort | comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
    [[ -z $unexpected ]] || fail "installed beyond the desktop files: $unexpected"
    ;;
deb)
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack failed"; exit 1; }
    package=$(find "$work/package" -maxdepth 1 -name 'limaris_*.deb')
    [[ -n $package ]] || { fail "no limaris_*.deb"; exit 1; }
    version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
    control=$(dpkg-deb -f "$package")
    field() { sed -n "s/^$1: //p" <<<"$control"; }
    [[ $(field Package) == limaris ]] || fail "Package: $(field Package)"
    [[ -n $version && $(field Version) == "$version" ]] || fail "Version: $(field Version), project $version"
    [[ $(field Section) == education ]] || fail "Section: $(field Section)"
    [[ $(field Maintainer) == *@* ]] || fail "Maintainer: $(field Maintainer)"
    dependencies=$(field Depends | tr ',' '\n')
    for dependency in fonts-liberation2 qt6-qpa-plugins qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6; do
        grep -Eq "^ *$dependency( |$)" <<<"$dependencies" || fail "Depends lacks $dependency: $(field Depends)"
    done
    [[ $(field Recommends) == *qt6-wayland* ]] || fail "Recommends: $(field Recommends)"
    grep -q 'Лимарис' <<<"$control" || fail "the description has no Russian text"
    dpkg-deb -x "$package" "$work/root"
    check_tree "$work/root"
    ;;
*)
    echo "usage: check-install.sh tree|deb BUILD_DIR" >&2
    exit 2
    ;;
esac

if ((failures > 0)); then
    exit 1
fi
echo "check-install $mode: all files in place"
