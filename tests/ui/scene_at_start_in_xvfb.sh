#!/usr/bin/env bash
# Starts the real volnaris with a scene file as its argument, as the desktop does for a double
# click, on a virtual X display, and checks that the window shows the picture volnaris-render
# draws from the same file: the visible part of the field, pixel for pixel, but for the marker.
# Usage: scene_at_start_in_xvfb.sh PATH/TO/volnaris PATH/TO/volnaris-render SCENE.volnaris
set -euo pipefail
program=$1
render=$2
scene=$3

for tool in xvfb-run xwininfo import convert compare; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (Debian packages xvfb, x11-utils, imagemagick)"
        exit 77
    fi
done
if [ -z "${VOLNARIS_IN_XVFB:-}" ]; then
    VOLNARIS_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }

"$render" --scene "$scene" -o "$work/expected.png" >/dev/null
# The bottom 25 rows of the field lie under the strip with the check box.
convert "$work/expected.png" -crop 334x231+0+0 +repage "$work/expected-visible.png"

QT_QPA_PLATFORM=xcb "$program" "$scene" >"$work/out.log" 2>&1 &
pid=$!

window=
for _ in $(seq 100); do
    window=$(xwininfo -root -tree | awk '/\("volnaris" "volnaris"\)/ { print $1; exit }')
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "volnaris ended early: $(cat "$work/out.log")"
    sleep 0.1
done
[ -n "$window" ] || fail "no volnaris window appeared"
# The marker, 5 x 5 pixels on the selected source, is the only thing drawn over the field. The
# window may still be settling its size and opening the scene: look again until it has.
differing=
for _ in $(seq 100); do
    read -r height < <(xwininfo -id "$window" | awk '/Height:/ { print $2 }')
    field_top=$((height - 399 + 143))
    import -window "$window" "$work/shot.png"
    convert "$work/shot.png" -crop "334x231+158+${field_top}" +repage -colorspace Gray \
        -depth 8 "$work/field.png"
    differing=$(compare -metric AE "$work/field.png" "$work/expected-visible.png" null: 2>&1 || true)
    if [ "${differing%% *}" -le 25 ] 2>/dev/null; then
        echo "PASS: $(basename "$scene") opened at start; $differing pixels differ (the marker)"
        exit 0
    fi
    sleep 0.1
done
fail "the window's field (from y $field_top of a window $height high) differs from volnaris-render's picture in $differing pixels"
