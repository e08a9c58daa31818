#!/usr/bin/env bash
# Starts the real volnaris on a virtual X display, waits for its window, takes a screenshot and
# checks that the window has its start size (492 wide, the 399-pixel client area under the menu
# bar) and that the field shows gray 128 from (158, 143) to the right edge and down to the strip.
# Usage: window_in_xvfb.sh PATH/TO/volnaris   (runs itself again on an X server of its own when needed)
set -euo pipefail
program=$1

source "$(dirname "$0")/../support/in_xvfb.sh"
need_tools Xvfb xwininfo import convert
run_in_xvfb "$0" "$@"

start_work

QT_QPA_PLATFORM=xcb "$program" >"$work/out.log" 2>&1 &
pid=$!

wait_for_window

read -r width height < <(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
[ "$width" -eq 492 ] || fail "window width $width, expected 492"
menu=$((height - 399))
[ "$menu" -ge 10 ] && [ "$menu" -le 60 ] || fail "window height $height leaves no 399-pixel client area under a menu bar"

# Colours of a region as "count: (r,g,b)" lines, one per distinct colour.
colours() { convert "$work/shot.png" -crop "$1" +repage -depth 8 -format %c histogram:info:- | sed 's/ *\([0-9]*\): (\([0-9, ]*\)).*/\2/' | tr -d ' '; }

field_top=$((menu + 143))
field_rows=$((256 - 25))
for attempt in $(seq 50); do
    import -window "$window" "$work/shot.png"
    # The field, left of the marker's column; then the column left of it and the row above it.
    field=$(colours "140x${field_rows}+158+${field_top}")
    left=$(colours "1x${field_rows}+157+${field_top}")
    above=$(colours "140x1+158+$((field_top - 1))")
    strip=$(colours "140x1+158+$((height - 25))")
    if [ "$field" = "128,128,128" ]; then
        break
    fi
    sleep 0.1
done
[ "$field" = "128,128,128" ] || fail "field shows $(echo "$field" | tr '\n' ' ') instead of gray 128"
for edge in left above strip; do
    case "${!edge}" in *128,128,128*) fail "gray 128 beyond the field's $edge edge" ;; esac
done
echo "PASS: window ${width}x${height} (menu bar $menu), field gray 128 from (158,143) down to the strip"
