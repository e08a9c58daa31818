#!/usr/bin/env bash
# Runs a command on a virtual X server of its own and exits with the command's status. The server
# picks a free display itself and names it once it accepts connections (-displayfd), so a server
# starting while another starts or is still shutting down never gets its display, as can happen
# with xvfb-run -a.
# Usage: with_xvfb.sh COMMAND [ARG...]
set -u
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
# The number arrives as one line once the server is ready.
for _ in $(seq 200); do
    [ "$(wc -l <"$dir/display")" -ge 1 ] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "FAIL: Xvfb did not start: $(cat "$dir/log")"
        exit 1
    fi
    sleep 0.05
done
display=$(head -n 1 "$dir/display")
if [ -z "$display" ]; then
    echo "FAIL: Xvfb named no display within 10 s: $(cat "$dir/log")"
    exit 1
fi
# Named means listening; wait until a client is served too, so that the program started next
# never meets a server that refuses it (seen once in a fresh chroot).
for _ in $(seq 200); do
    xwininfo -root -display ":$display" >/dev/null 2>&1 && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "FAIL: Xvfb on :$display ended: $(cat "$dir/log")"
        exit 1
    fi
    sleep 0.05
done
xwininfo -root -display ":$display" >/dev/null 2>&1 ||
    { echo "FAIL: Xvfb on :$display serves no client within 10 s: $(cat "$dir/log")"; exit 1; }
DISPLAY=":$display" "$@"
