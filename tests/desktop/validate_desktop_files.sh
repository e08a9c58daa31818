#!/usr/bin/env bash
# Checks the files that put Volnaris on the desktop: the desktop entry, the AppStream metainfo
# (offline) and the scene file type, which shared-mime-info must take in as *.volnaris.
# Usage: validate_desktop_files.sh PATH/TO/resources
set -euo pipefail
resources=$1

for tool in desktop-file-validate appstreamcli update-mime-database; do
    command -v "$tool" >/dev/null ||
        { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

desktop-file-validate "$resources/volnaris.desktop"
grep -qx 'MimeType=application/x-volnaris-scene;' "$resources/volnaris.desktop" ||
    { echo "FAIL: the desktop entry does not claim scene files"; exit 1; }
grep -qx 'Exec=volnaris %f' "$resources/volnaris.desktop" ||
    { echo "FAIL: the desktop entry does not pass the file it is started for"; exit 1; }

appstreamcli validate --no-net "$resources/io.github.volnaris.Volnaris.metainfo.xml"

# update-mime-database only warns about a file it cannot parse; look at what it made of ours.
mkdir -p "$work/mime/packages"
cp "$resources/volnaris-mime.xml" "$work/mime/packages/volnaris.xml"
update-mime-database "$work/mime" 2>"$work/mime.log" || { cat "$work/mime.log"; exit 1; }
grep -q ':application/x-volnaris-scene:\*\.volnaris$' "$work/mime/globs2" 2>/dev/null &&
    grep -qx 'application/x-volnaris-scene application/json' "$work/mime/subclasses" ||
    { echo "FAIL: shared-mime-info did not take in the scene type"; cat "$work/mime.log"; exit 1; }
echo "PASS: desktop entry, metainfo and the scene file type"
