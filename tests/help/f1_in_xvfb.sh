#!/usr/bin/env bash
# F1 in the real program on a virtual X display, started in an empty folder as the desktop menu
# starts it: run from the build tree it hands the help that the build compiled to the desktop;
# installed (cmake --install into a scratch prefix) it hands over the installed help, and with
# that removed it shows the error box instead of reaching for the build tree; without anything
# to open the help with it shows the error box too. A stand-in for xdg-open records what the
# desktop is handed.
# Usage: f1_in_xvfb.sh PATH/TO/volnaris BUILD_DIR   (runs itself again on an X server of its own when needed)
set -euo pipefail
program=$1
build=$2

source "$(dirname "$0")/../support/in_xvfb.sh"
need_tools Xvfb xwininfo xdotool
run_in_xvfb "$0" "$@"

start_work

mkdir -p "$work/empty" "$work/desktop" "$work/nothing"
cat >"$work/desktop/xdg-open" <<STUB
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
STUB
chmod +x "$work/desktop/xdg-open"

# Starts `volnaris` in the empty folder with PATH $2, presses F1 and waits until either the
# stand-in was handed something or a window captioned "Ошибка" appeared; prints which.
press_f1() {
    local exe=$1 path=$2 window= error= _
    rm -f "$work/opened"
    (cd "$work/empty" && PATH=$path QT_QPA_PLATFORM=xcb exec "$exe") >"$work/out.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        window=$(xdotool search --all --onlyvisible --classname '^volnaris$' 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || fail "volnaris ended early: $(cat "$work/out.log")"
        sleep 0.1
    done
    [ -n "$window" ] || fail "no volnaris window appeared"
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers F1
    for _ in $(seq 100); do
        if [ -s "$work/opened" ]; then
            echo "opened $(cat "$work/opened")"
            break
        fi
        error=$(xdotool search --all --onlyvisible --name '^Ошибка$' 2>/dev/null | head -1 || true)
        if [ -n "$error" ]; then
            echo "error box"
            break
        fi
        sleep 0.1
    done
    stop
}

expect() {
    local what=$1 got=$2 wanted=$3
    [ "$got" = "$wanted" ] || fail "$what: got '${got:-nothing}', expected '$wanted'"
    echo "ok: $what: $got"
}

with_desktop=$work/desktop:$PATH

expect "from the build tree" "$(press_f1 "$program" "$with_desktop")" \
    "opened file://$build/share/volnaris/VolnarisHelp.chm"

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
installed=$work/prefix/share/volnaris/VolnarisHelp.chm
cmp -s "$installed" "$build/share/volnaris/VolnarisHelp.chm" || fail "the installed help is not the one built"
cmp -s "$work/prefix/share/volnaris/VolnarisTeacher.chm" "$build/share/volnaris/VolnarisTeacher.chm" ||
    fail "the installed teacher's help is not the one built"
expect "installed" "$(press_f1 "$work/prefix/bin/volnaris" "$with_desktop")" "opened file://$installed"

rm "$installed"
expect "installed, the help removed" "$(press_f1 "$work/prefix/bin/volnaris" "$with_desktop")" "error box"

expect "no program to open it with" "$(press_f1 "$program" "$work/nothing")" "error box"
echo "PASS: F1 opens the built and the installed help from an empty folder"
