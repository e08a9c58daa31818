#!/usr/bin/env bash
# Runs the README's commands as a new user would: in a fresh Debian 12 minbase chroot made for this
# run, on a clean clone of the committed HEAD, so that nothing installed on this machine can hide a
# missing install step. Steps: debootstrap, then ./scripts/test.sh, then `xvfb-run -a
# ./scripts/run.sh` until the window shows. Uncommitted changes are not part of the check.
#
# Needs root. The chroot goes to a new folder under $VOLNARIS_FRESH_DIR (default /var/tmp) and is
# removed at the end; /proc, /sys and /dev are bound into it and unmounted on every way out.
# VOLNARIS_SANITIZE is passed on to test.sh inside; VOLNARIS_FRESH_KEEP=1 keeps the folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
suite=bookworm

say() { printf '== fresh-check: %s\n' "$*"; }
die() { printf 'fresh-check: %s\n' "$*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || die "needs root (debootstrap and chroot); run it with sudo"
commit=$(git -C "$root" rev-parse --verify HEAD) || die "$root is not a git checkout with a commit"

# The Debian mirror this machine's own apt sources name for $suite, and its security archive.
apt_sources() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                          print $(i), $(i + 1) }' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'function flush() { if (deb && uris != "") { n = split(uris, u, " "); m = split(suites, s, " ");
                                  for (a = 1; a <= n; a++) for (b = 1; b <= m; b++) print u[a], s[b] }
                                deb = 0; uris = ""; suites = "" }
             /^[ \t]*$/ { flush(); next }
             tolower($1) == "types:" { deb = ($0 ~ /[ \t]deb([ \t]|$)/) }
             tolower($1) == "uris:" { $1 = ""; uris = $0 }
             tolower($1) == "suites:" { $1 = ""; suites = $0 }
             END { flush() }' "$f"
    done
}
mirror=$(apt_sources | awk -v s="$suite" '$2 == s { print $1; exit }')
security=$(apt_sources | awk -v s="$suite-security" '$2 == s { print $1; exit }')
[ -n "$mirror" ] ||
    die "no Debian mirror for '$suite' in this machine's apt sources; cannot make the chroot (nothing was run on the host instead)"

if ! command -v debootstrap >/dev/null; then
    say "installing debootstrap"
    DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >/dev/null
fi

base=${VOLNARIS_FRESH_DIR:-/var/tmp}
dir=$(mktemp -d "$base/volnaris-fresh.XXXXXXXX")
# It becomes the chroot's /, which every user must be able to enter.
chmod 0755 "$dir"
chroot_pid=

# Everything mounted under the chroot, deepest first.
mounts_below() {
    awk -v d="$dir" '{ gsub(/\\040/, " ", $5); if ($5 == d || index($5, d "/") == 1) print $5 }' \
        /proc/self/mountinfo | sort -r
}
cleanup() {
    local status=$? pid link
    trap - EXIT INT TERM HUP
    if [ -n "$chroot_pid" ]; then
        kill -TERM -- "-$chroot_pid" 2>/dev/null || true
    fi
    # Anything still running with its root in the chroot (a server a test left, say).
    for link in /proc/[0-9]*/root; do
        pid=${link#/proc/}
        pid=${pid%/root}
        [ "$(readlink "$link" 2>/dev/null)" = "$dir" ] && kill -KILL "$pid" 2>/dev/null
    done
    sleep 1
    local m
    for m in $(mounts_below); do
        umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || echo "fresh-check: could not unmount $m" >&2
    done
    if [ -n "$(mounts_below)" ]; then
        echo "fresh-check: mounts remain under $dir; left in place" >&2
    elif [ "${VOLNARIS_FRESH_KEEP:-0}" = 1 ]; then
        echo "fresh-check: kept $dir" >&2
    else
        rm -rf --one-file-system "$dir"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

seconds_since() { echo $(($(date +%s) - $1)); }
started=$(date +%s)

say "debootstrap --variant=minbase $suite from $mirror into $dir"
step=$(date +%s)
debootstrap --variant=minbase "$suite" "$dir" "$mirror" >"$dir.debootstrap.log" 2>&1 || {
    tail -n 20 "$dir.debootstrap.log" >&2
    rm -f "$dir.debootstrap.log"
    die "debootstrap could not make the chroot from $mirror (no mirror reachable?); nothing was run on the host instead"
}
rm -f "$dir.debootstrap.log"
debootstrap_s=$(seconds_since "$step")

{
    echo "deb $mirror $suite main"
    echo "deb $mirror $suite-updates main"
    [ -n "$security" ] && echo "deb $security $suite-security main"
} >"$dir/etc/apt/sources.list"
cp -L /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
mount --bind /proc "$dir/proc"
mount --bind /sys "$dir/sys"
mount --rbind /dev "$dir/dev"
mount --make-rslave "$dir/dev"

say "clean clone of $commit"
git clone -q --no-local --no-checkout "$root" "$dir/src/volnaris"
git -C "$dir/src/volnaris" checkout -q --detach "$commit"

# Runs a command inside the chroot with a new user's environment, in a process group of its own
# so that an interruption can stop all of it.
in_chroot() {
    setsid env -i HOME=/root LANG=C.UTF-8 TERM=dumb PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        CI="${CI:-}" VOLNARIS_SANITIZE="${VOLNARIS_SANITIZE:-1}" VOLNARIS_NO_SKIPS=1 \
        chroot "$dir" /bin/bash -c "cd /src/volnaris && $1" </dev/null &
    chroot_pid=$!
    local status=0
    wait "$chroot_pid" || status=$?
    chroot_pid=
    return "$status"
}

say "./scripts/test.sh"
step=$(date +%s)
in_chroot ./scripts/test.sh || die "./scripts/test.sh failed in the fresh chroot"
test_s=$(seconds_since "$step")

say "xvfb-run -a ./scripts/run.sh"
step=$(date +%s)
# The window runs until it is closed: wait until it is shown, then close it.
cat >"$dir/root/show-window.sh" <<'EOF_SHOW'
./scripts/run.sh &
app=$!
for _ in $(seq 240); do
    w=$(xwininfo -root -tree | awk '/\("volnaris" "volnaris"\)/ { print $1; exit }')
    if [ -n "$w" ] && xwininfo -id "$w" | grep -q IsViewable; then
        echo "the window is shown: $(xwininfo -id "$w" | grep -E 'Width|Height' | tr -s ' \n' ' ')"
        kill "$app"
        exit 0
    fi
    kill -0 "$app" 2>/dev/null || { echo "run.sh ended without showing the window"; exit 1; }
    sleep 1
done
echo "no window after 240 s"
kill "$app"
exit 1
EOF_SHOW
# xvfb-run -a takes the first number without a lock file from its start up; the lock files are
# the chroot's own, while a server outside holds its abstract socket, shared with the chroot. Start
# the search at a random number, where no other server is likely to be.
in_chroot "xvfb-run -a -n $((1000 + RANDOM % 30000)) bash /root/show-window.sh" ||
    die "the window did not show in the fresh chroot"
run_s=$(seconds_since "$step")

say "passed: debootstrap ${debootstrap_s} s, test.sh ${test_s} s (installs and both passes), run.sh ${run_s} s, in all $(seconds_since "$started") s"
