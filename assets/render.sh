#!/usr/bin/env bash
# Regenerates every PNG (and icon.ico) in this folder from the SVG sources.
# Needs rsvg-convert (Debian: librsvg2-bin), ImageMagick's convert/identify
# (Debian: imagemagick), zopflipng (Debian: zopfli) and the Liberation Sans font
# (Debian: fonts-liberation2) for the text in rules.svg.
#
#   assets/render.sh        (works from any directory)
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"

for tool in rsvg-convert convert identify zopflipng; do
    command -v "$tool" >/dev/null || { echo "render.sh: $tool not found" >&2; exit 1; }
done

# Keep the output byte-for-byte reproducible: no creation/modification
# timestamps in the PNG files written by ImageMagick.
IM_PNG=(-define png:exclude-chunks=date,time)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Rules picture, at 100 % and for high-DPI screens.
rsvg-convert -w 845 -h 205 rules.svg -o rules.png
rsvg-convert -w 1690 -h 410 rules.svg -o rules@2x.png

# Program icon. The small sizes use the simplified drawing.
mkdir -p icons
for size in 16 24; do
    rsvg-convert -w "$size" -h "$size" icon-small.svg -o "icons/$size.png"
done
for size in 32 64 128 256; do
    rsvg-convert -w "$size" -h "$size" icon.svg -o "icons/$size.png"
done

# 48 px is kept as an indexed PNG (at most 256 colours, alpha in tRNS).
rsvg-convert -w 48 -h 48 icon.svg -o "$tmp/48.png"
convert "$tmp/48.png" -colors 256 "${IM_PNG[@]}" icons/48.png
colours=$(identify -format '%k' icons/48.png)
if (( colours > 256 )); then
    echo "render.sh: icons/48.png has $colours colours" >&2
    exit 1
fi

# Every PNG recompressed without loss (zopflipng keeps each pixel): the rules pictures make up
# most of the Windows program file.
for f in rules.png rules@2x.png icons/*.png; do
    zopflipng -m -y "$f" "$tmp/small.png" >/dev/null
    mv "$tmp/small.png" "$f"
done

# Windows icon with the 16, 32, 48 and 256 px images.
convert icons/16.png icons/32.png icons/48.png icons/256.png "${IM_PNG[@]}" icon.ico

for f in rules.png rules@2x.png icons/*.png icon.ico; do
    printf '%-14s %s\n' "$f" "$(identify -format '%wx%h %k colours %[channels]; ' "$f")"
done
