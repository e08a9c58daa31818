#!/usr/bin/env bash
# Builds the page (when out of date) into BUILD_WEB_DIR and runs one of its tests.
# Usage: run_web_test.sh SOURCE_ROOT BUILD_WEB_DIR COMMAND...
set -euo pipefail
root=$1
page=$2
shift 2
for tool in emcc node chromium; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (scripts/web.sh --install-only installs it)"
        exit 77
    fi
done
VOLNARIS_WEB_DIR=$page VOLNARIS_WEB_NO_INSTALL=1 "$root/scripts/web.sh" >/dev/null
exec "$@"
