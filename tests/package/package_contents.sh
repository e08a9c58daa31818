#!/usr/bin/env bash
# Builds the Debian package from an already built tree into a scratch folder and checks it: the
# files a user needs are in it, its dependencies name Qt and giflib, and it recommends what opens
# the help.
# Usage: package_contents.sh BUILD_DIR VERSION SOURCE_DIR
set -euo pipefail
build=$1
version=$2
source=$3

for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null ||
        { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack could not make the package"; }
deb=$work/volnaris_${version}_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work")"

dpkg-deb -c "$deb" | awk '{ print $NF }' >"$work/contents"
expected=(
    ./usr/bin/volnaris
    ./usr/bin/volnaris-render
    ./usr/share/applications/volnaris.desktop
    ./usr/share/icons/hicolor/16x16/apps/volnaris.png
    ./usr/share/icons/hicolor/32x32/apps/volnaris.png
    ./usr/share/icons/hicolor/48x48/apps/volnaris.png
    ./usr/share/mime/packages/volnaris.xml
    ./usr/share/metainfo/io.github.volnaris.Volnaris.metainfo.xml
)
for file in "$source"/resources/experiments/*.volnaris; do
    expected+=("./usr/share/volnaris/experiments/$(basename "$file")")
done
# The help is built only where its compiler is installed.
if [ -f "$build/share/volnaris/VolnarisHelp.chm" ]; then
    expected+=(./usr/share/volnaris/VolnarisHelp.chm ./usr/share/volnaris/VolnarisTeacher.chm)
fi
for path in "${expected[@]}"; do
    grep -qxF "$path" "$work/contents" || fail "$path is not in the package"
done

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libqt6multimedia6 libgif7 qt6-qpa-plugins; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
        fail "Depends does not name $library: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for viewer in xdg-utils xchm; do
    [[ ", $recommends," == *", $viewer,"* || ", $recommends," == *", $viewer "* ]] ||
        fail "Recommends does not name $viewer (F1 needs it to open the help): $recommends"
done
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "the section is not education"
echo "PASS: $(basename "$deb"): ${#expected[@]} files checked; Depends: $depends"
