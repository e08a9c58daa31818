#!/usr/bin/env bash
# Runs a command on a virtual X server of its own and exits with the command's status.
#
# The display number is drawn at random from a wide range and taken only when nothing holds it:
# no lock file, no socket file and no abstract socket of that name. Abstract sockets are shared by
# every mount namespace and chroot on the machine, so a server in another one (a chroot's, a
# sandbox's) can hold a number whose lock file we cannot see; and servers started with -displayfd
# all probe the same low numbers from 0 up, where one starting and another shutting down meet.
# The server is started on that one number; if it loses a race for it anyway it exits, and
# another number is drawn. -noreset keeps the server from resetting when its last client leaves,
# so that a client connecting just then never meets a server in the middle of a reset.
# Usage: with_xvfb.sh COMMAND [ARG...]
set -u
dir=$(mktemp -d)
server=
trap '[ -n "$server" ] && { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; }; rm -rf "$dir"' EXIT

taken() {
    [ -e "/tmp/.X$1-lock" ] || [ -e "/tmp/.X11-unix/X$1" ] ||
        grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix 2>/dev/null
}

# Starts Xvfb on display $1; succeeds once the server has said it is ready, fails if it ended.
start_server() {
    : >"$dir/ready"
    Xvfb ":$1" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$dir/ready" >"$dir/log" 2>&1 &
    server=$!
    for _ in $(seq 400); do
        [ -s "$dir/ready" ] && return 0
        kill -0 "$server" 2>/dev/null || { wait "$server" 2>/dev/null; server=; return 1; }
        sleep 0.05
    done
    echo "FAIL: Xvfb on :$1 neither became ready nor ended within 20 s: $(cat "$dir/log")"
    exit 1
}

display=
for _ in $(seq 20); do
    candidate=$((1000 + RANDOM % 30000))
    taken "$candidate" && continue
    if start_server "$candidate"; then
        display=$candidate
        break
    fi
done
if [ -z "$display" ]; then
    echo "FAIL: no free X display found in 20 tries; the last server said: $(cat "$dir/log" 2>/dev/null)"
    exit 1
fi

# Ready means listening; check that a client is served before the command is started.
for _ in $(seq 200); do
    xwininfo -root -display ":$display" >/dev/null 2>&1 && break
    kill -0 "$server" 2>/dev/null || { echo "FAIL: Xvfb on :$display ended: $(cat "$dir/log")"; exit 1; }
    sleep 0.05
done
xwininfo -root -display ":$display" >/dev/null 2>&1 ||
    { echo "FAIL: Xvfb on :$display serves no client within 10 s: $(cat "$dir/log")"; exit 1; }

DISPLAY=":$display" "$@"
status=$?
if [ "$status" -ne 0 ]; then
    # What the server was doing is the first thing to know when a test on it fails.
    if kill -0 "$server" 2>/dev/null; then state="still running"; else state="ended"; fi
    echo "with_xvfb: the command ended with status $status; Xvfb on :$display $state; its log:"
    cat "$dir/log"
fi
exit "$status"
