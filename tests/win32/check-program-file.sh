#!/usr/bin/env bash
# Checks the Windows program file (32- or 64-bit): at most 900 KiB, importing only Windows' own
# DLLs, carrying its manifest (common controls 6, per-monitor DPI awareness, its processor),
# version information and pictures.
# Usage: check-program-file.sh limaris.exe
set -euo pipefail
program=$1
fail() { echo "check-program-file: $*" >&2; exit 1; }

size=$(stat -c %s "$program")
((size <= 900 * 1024)) || fail "$size bytes, more than 900 KiB"

imports=$(x86_64-w64-mingw32-objdump -p "$program" | awk '/DLL Name:/ { print toupper($3) }' | sort)
allowed=" KERNEL32.DLL USER32.DLL GDI32.DLL COMCTL32.DLL MSVCRT.DLL "
for dll in $imports; do
    [[ $allowed == *" $dll "* ]] || fail "imports $dll"
done
grep -qx USER32.DLL <<<"$imports" || fail "no imports read: $imports"

manifest=$(strings -a "$program")
grep -q 'Microsoft.Windows.Common-Controls' <<<"$manifest" || fail "no common controls 6 in the manifest"
# Windows refuses a program whose manifest names another processor than the file's own.
format=$(x86_64-w64-mingw32-objdump -f "$program" | sed -n 's/.*file format pei-//p')
case $format in
    i386) processor=x86 ;;
    x86-64) processor=amd64 ;;
    *) fail "not a Windows program for x86 or x86-64: $format" ;;
esac
own=$(grep -o '<assemblyIdentity[^>]*name="Limaris.Limaris"[^>]*>' <<<"$manifest") ||
    fail "no identity of its own in the manifest"
grep -Eq "processorArchitecture=\"(\*|$processor)\"" <<<"$own" ||
    fail "the manifest's architecture is not $processor: $own"
grep -q '<dpiAwareness[^>]*>PerMonitorV2' <<<"$manifest" || fail "no per-monitor DPI awareness"
grep -q 'IEND' <<<"$manifest" || fail "no PNG picture"
grep -q '^OriginalFilename$' <<<"$(strings -a -el "$program")" || fail "no version information"
grep -q '^limaris.exe$' <<<"$(strings -a -el "$program")" || fail "no program name in the version"
echo "check-program-file: $size bytes; imports $(tr '\n' ' ' <<<"$imports")"
