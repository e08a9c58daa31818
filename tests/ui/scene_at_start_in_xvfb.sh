#!/usr/bin/env bash
# Starts the real volnaris with a scene file as its argument, as the desktop does for a double
# click, on a virtual X display, and checks that the window shows the picture volnaris-render
# draws from the same file: the visible part of the field, pixel for pixel, but for the marker.
# Usage: scene_at_start_in_xvfb.sh PATH/TO/volnaris PATH/TO/volnaris-render SCENE.volnaris
set -euo pipefail
program=$1
render=$2
scene=$3

source "$(dirname "$0")/../support/in_xvfb.sh"
need_tools Xvfb xwininfo import convert compare
run_in_xvfb "$0" "$@"

start_work

"$render" --scene "$scene" -o "$work/expected.png" >/dev/null
# The bottom 25 rows of the field lie under the strip with the check box.
convert "$work/expected.png" -crop 334x231+0+0 +repage "$work/expected-visible.png"

QT_QPA_PLATFORM=xcb "$program" "$scene" >"$work/out.log" 2>&1 &
pid=$!

wait_for_window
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
