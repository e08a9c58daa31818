#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts Volnaris.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VOLNARIS_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" --run
"$root/scripts/build.sh"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "volnaris: no display to open the window on; try 'xvfb-run -a ./scripts/run.sh', or render pictures with '$build/app/render/volnaris-render --help'" >&2
    exit 1
fi
exec "$build/app/gui/volnaris" "$@"
