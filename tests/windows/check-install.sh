#!/usr/bin/env bash
# Checks that an installation puts the program where a Linux desktop looks for it, with its
# changelog and manual pages, and that the Debian package passes Debian's own checker.
# Usage: check-install.sh tree BUILD_DIR    install with DESTDIR into a temporary directory
#        check-install.sh deb BUILD_DIR     build the Debian package and look inside it
set -euo pipefail
mode=$1
build=$(realpath "$2")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
id=org.limaris.Limaris
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")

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
    usr/share/doc/limaris/changelog.gz
    usr/share/man/man1/limaris.1.gz
    usr/share/man/ru/man1/limaris.1.gz
)
for size in 16 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done

# Pedantic AppStream reports only what is deliberate. The id keeps its capital L: the desktop
# entry's file name, the icons and the Wayland app id carry it. The validator knows only A to Z
# as capitals, so it reports a summary or paragraph that begins with a Cyrillic capital: those
# capitals are checked here instead.
check_metainfo() {
    local metainfo=$1 output unexpected small
    output=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
        fail "appstreamcli validate --pedantic: $output"
    unexpected=$(grep -E '^ *[EWIP]: ' <<<"$output" |
        grep -Ev ': (cid-contains-uppercase-letter org\.limaris\.Limaris|(summary|description)-first-word-not-capitalized)$' ||
        true)
    [[ -z $unexpected ]] || fail "appstreamcli validate --pedantic: $unexpected"
    small=$(python3 -c '
import sys
import xml.etree.ElementTree as tree

language = "{http://www.w3.org/XML/1998/namespace}lang"
for element in tree.parse(sys.argv[1]).getroot().iter():
    text = " ".join((element.text or "").split())
    if element.tag in ("summary", "p") and language not in element.attrib and not text[:1].isupper():
        print(repr(text))
' "$metainfo")
    [[ -z $small ]] || fail "metainfo: begins with a small letter: $small"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo: no release $version"
}

# Compressed as Debian keeps documents: gzip -9n, without a file name or a time stamp inside.
check_gzip() {
    gzip -t "$1" || fail "$1: no gzip file"
    [[ $(file -b "$1") == "gzip compressed data, max compression, from Unix,"* ]] ||
        fail "$1: not as gzip -9n makes it: $(file -b "$1")"
}

# The Debian changelog made from CHANGELOG.md: as dpkg reads it, the newest entry is the
# program's version, and there is one entry for each version of CHANGELOG.md.
check_changelog() {
    local changelog=$1 newest
    check_gzip "$changelog"
    zcat "$changelog" >"$work/changelog"
    newest=$(dpkg-parsechangelog -l "$work/changelog" -S Version) || fail "dpkg-parsechangelog cannot read the changelog"
    [[ -n $version && $newest == "$version" ]] || fail "changelog: newest entry ${newest:-none}, package $version"
    [[ $(grep -c '^limaris (' "$work/changelog") == $(grep -c '^## ' "$source_dir/CHANGELOG.md") ]] ||
        fail "changelog: not one entry for each version of CHANGELOG.md"
}

# A manual page renders without a word from groff (as lintian renders it), gives whatis its
# line, and quotes the program's texts with their plain hyphens.
check_manual_page() {
    local page=$1 name_section=$2 status_section=$3 output text phrase
    check_gzip "$page"
    output=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
        fail "$page: man cannot render it"
    [[ -z $output ]] || fail "$page: $output"
    [[ $(lexgrog "$page") == *': "limaris - '* ]] || fail "$page: no whatis line: $(lexgrog "$page")"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | tr -s ' \n' '  ')
    for phrase in "$name_section limaris - " "$status_section" 'Лимарис (8-ая, 16-ая и 10-ая)' \
        'Цифры A, B, C, D, E, F - только заглавными латинскими буквами' \
        scripts/build-windows.sh scripts/build-web.sh build/web/limaris.html; do
        [[ $text == *"$phrase"* ]] || fail "$page does not say: $phrase"
    done
}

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
    [[ -f $root/usr/share/metainfo/$id.metainfo.xml ]] && check_metainfo "$root/usr/share/metainfo/$id.metainfo.xml"
    [[ -f $root/usr/share/doc/limaris/changelog.gz ]] && check_changelog "$root/usr/share/doc/limaris/changelog.gz"
    [[ -f $root/usr/share/man/man1/limaris.1.gz ]] &&
        check_manual_page "$root/usr/share/man/man1/limaris.1.gz" NAME 'EXIT STATUS'
    [[ -f $root/usr/share/man/ru/man1/limaris.1.gz ]] &&
        check_manual_page "$root/usr/share/man/ru/man1/limaris.1.gz" ИМЯ 'КОД ВЫХОДА'
    return 0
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
    # Debian's checker with every tag shown. Two informational tags are deliberate: LICENSE is
    # installed beside the copyright file on every installation (extra-license-file), and the
    # program is linked with Debian's default flags, which bind symbols lazily
    # (hardening-no-bindnow).
    if ! output=$(lintian --pedantic --display-info --display-experimental \
        --suppress-tags extra-license-file,hardening-no-bindnow "$package" 2>"$work/lintian.log") ||
        [[ -n $output ]]; then
        fail "lintian: $output $(grep -v 'root privileges' "$work/lintian.log" || true)"
    fi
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
