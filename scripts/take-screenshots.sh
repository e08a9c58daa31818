#!/usr/bin/env bash
# Takes the pictures of docs/ again from the program in build/ (build it first): the window's
# screenshots on a virtual X server of their own, the renderer's pictures with volnaris-render,
# as docs/screenshots.txt says; then records there what the screenshots show, so that the help's
# build can tell when one is older than the window. Look at every picture before committing.
# Usage: scripts/take-screenshots.sh [DISPLAY]   (default :53; needs Xvfb, xdotool, imagemagick)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VOLNARIS_BUILD_DIR:-$root/build}
display=${1:-:53}
program=$build/app/gui/volnaris
render=$(find "$build" -maxdepth 3 -name volnaris-render -type f -perm -u+x | head -n 1)
for tool in Xvfb xdotool xwininfo import; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (./scripts/install-deps.sh)"; exit 1; }
done
[ -x "$program" ] && [ -n "$render" ] || { echo "build the program first: ./scripts/build.sh"; exit 1; }

work=$(mktemp -d)
server=
app=
finish() {
    [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

# Starts the program on scene file $1; sets $window and $menu (the menu bar's height).
start() {
    "$program" "$1" >"$work/out.log" 2>&1 &
    app=$!
    window=
    for _ in $(seq 100); do
        window=$(xwininfo -root -tree | awk '/\("volnaris" "volnaris"\)/ { print $1; exit }')
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no window: $(cat "$work/out.log")"; exit 1; }
    sleep 1
    local height
    height=$(xwininfo -id "$window" | awk '/Height:/ { print $2 }')
    menu=$((height - 399))
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}
stop() {
    kill "$app" && wait "$app" 2>/dev/null || true
    app=
}
# Puts the pointer over field point ($1;$2) of the window at its start layout.
point() { xdotool mousemove --window "$window" $((158 + $1)) $((menu + 143 + $2)); sleep 0.5; }

scene() {
    printf '{"format": "volnaris-scene", "version": 1, "sources": [%s], "selected": %s, "damping": 0, "frame": %s, "field": {"width": 334, "height": 256}}\n' "$@"
}
source_() { printf '{"x": %s, "y": %s, "wavelength": %s, "amplitude": %s, "phase": %s}' "$@"; }

# The main window at its start size: three sources, the third selected, the probe on the field.
scene "$(source_ 100 120 16 10 0), $(source_ 240 120 16 10 0), $(source_ 170 40 10 6 90)" 3 0 \
    >"$work/three.volnaris"
start "$work/three.volnaris"
point 172 101
import -window "$window" "$root/docs/window.png"
stop

# The point explorer 180 frames on, its chart full, on the two in-phase sources of the help; a
# frame of the scene rather than a stopped animation, so that the picture is the same every time.
scene "$(source_ 149 40 12 10 0), $(source_ 185 40 12 10 0)" 2 180 >"$work/pair.volnaris"
start "$work/pair.volnaris"
point 200 100
xdotool key ctrl+i
sleep 1
explorer=$(xdotool search --name 'Исследование точки' | head -n 1)
point 200 100
import -window "$explorer" "$root/docs/explorer.png"
stop

# The renderer's pictures, and the record of what the screenshots show.
grep -E '^[^#].* render ' "$root/docs/screenshots.txt" | while read -r name _ options; do
    # shellcheck disable=SC2086  # the options are words
    "$render" $options -o "$root/docs/$name" >/dev/null
done
cmake -DROOT="$root" -DRECORD=ON -DSTAGE="$work/stage" -P "$root/cmake/ScreenshotAge.cmake"
echo "taken: $(grep -E '^[^#]' "$root/docs/screenshots.txt" | cut -d' ' -f1 | tr '\n' ' ')"
