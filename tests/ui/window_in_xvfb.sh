#!/usr/bin/env bash
# Starts the real volnaris on a virtual X display, waits for its window, takes a screenshot and
# checks that the window has its start size (492 wide, the 399-pixel client area under the menu
# bar) and that the field shows gray 128 from (158, 143) to the right edge and down to the strip.
# Usage: window_in_xvfb.sh PATH/TO/volnaris   (runs itself again under xvfb-run when needed)
set -euo pipefail
program=$1

for tool in xvfb-run xwininfo import convert; do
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

QT_QPA_PLATFORM=xcb "$program" >"$work/out.log" 2>&1 &
pid=$!

window=
for _ in $(seq 100); do
    window=$(xwininfo -root -tree | awk '/\("volnaris" "volnaris"\)/ { print $1; exit }')
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "volnaris ended early: $(cat "$work/out.log")"
    sleep 0.1
done
[ -n "$window" ] || fail "no volnaris window appeared"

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
