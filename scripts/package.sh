#!/usr/bin/env bash
# Installs what is missing, builds the page for browsers (scripts/web.sh, with emscripten from
# Debian) and the programs in Release, and makes the Debian package volnaris_<version>_amd64.deb in
# build/ (or $VOLNARIS_BUILD_DIR), the page included as /usr/share/volnaris/web/volnaris.html;
# prints its path. Install it with: apt install ./volnaris_….deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VOLNARIS_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
page=$("$root/scripts/web.sh" | tail -n 1)
"$root/scripts/build.sh" -DVOLNARIS_WEB_PAGE="$page"
(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
echo "$build/volnaris_${version}_amd64.deb"
