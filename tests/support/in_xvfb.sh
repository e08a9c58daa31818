# What the tests that start the real program on a virtual X display share; source it.
#   need_tools TOOL...      skip the test (status 77) when a tool is missing
#   run_in_xvfb "$0" "$@"   run the calling script again under a server of its own, once
#   start_work              $work, a scratch folder, and $pid, the program: both gone at exit
#   wait_for_window         $window, the program's top-level window, or the test fails

need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is missing (Debian packages xvfb, x11-utils, xdotool, imagemagick)"
            exit 77
        fi
    done
}

run_in_xvfb() {
    if [ -z "${VOLNARIS_IN_XVFB:-}" ]; then
        VOLNARIS_IN_XVFB=1 exec "$(dirname "${BASH_SOURCE[0]}")/with_xvfb.sh" "$@"
    fi
}

fail() {
    echo "FAIL: $*"
    exit 1
}

stop() {
    if [ -n "${pid:-}" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        pid=
    fi
}

start_work() {
    work=$(mktemp -d)
    pid=
    trap 'stop; rm -rf "$work"' EXIT
}

# The program's output goes to $work/out.log, which a failure shows.
wait_for_window() {
    window=
    for _ in $(seq 100); do
        window=$(xwininfo -root -tree | awk '/\("volnaris" "volnaris"\)/ { print $1; exit }')
        [ -n "$window" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "volnaris ended early: $(cat "$work/out.log")"
        sleep 0.1
    done
    fail "no volnaris window appeared"
}
