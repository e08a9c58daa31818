#!/usr/bin/env bash
# Makes the program's icon (resources/icons/volnaris-{16,32,48}.png) from a picture that Volnaris's
# own renderer draws: two sources in step, whose crests curve across a square crop below them.
# Needs a built volnaris-render (pass its path, or have it on PATH) and ImageMagick's convert.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
render=${1:-$(command -v volnaris-render || echo "$root/build/app/render/volnaris-render")}
out=$root/resources/icons
[ -x "$render" ] || { echo "make_icon.sh: no volnaris-render at '$render'; build it or pass its path" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$render" --size 240x240 --source 90,60,30,10,0 --source 150,60,30,10,0 -o "$work/field.png" >/dev/null
mkdir -p "$out"
for size in 16 32 48; do
    convert "$work/field.png" -crop 96x96+72+100 +repage -filter Lanczos -resize "${size}x${size}" \
        -strip -colorspace Gray -depth 8 -define png:color-type=0 "$out/volnaris-$size.png"
done
echo "wrote $out/volnaris-{16,32,48}.png"
