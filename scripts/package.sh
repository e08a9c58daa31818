#!/usr/bin/env bash
# Installs what is missing, builds in Release and makes the Debian package volnaris_<version>_amd64.deb
# in build/ (or $VOLNARIS_BUILD_DIR); prints its path. Install it with: apt install ./volnaris_….deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VOLNARIS_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
echo "$build/volnaris_${version}_amd64.deb"
