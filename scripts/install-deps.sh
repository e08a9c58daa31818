#!/usr/bin/env bash
# Installs the Debian packages Volnaris needs to build and run every test, when any is missing.
# scripts/fresh-check.sh proves the list on a fresh Debian 12.
# With --run also what the window needs on a desktop to show its help: the CHM viewer xCHM and
# xdg-open, through which the desktop hands it the help file. With --web what the page needs:
# emscripten to build it, TypeScript to check its scripts' types, Chromium to run its tests.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config clang-format
    qt6-base-dev qt6-translations-l10n zlib1g-dev libgif-dev
    qt6-multimedia-dev
    fp-utils python3
    libgtest-dev libbenchmark-dev libchm-bin
    clang libclang-rt-14-dev libfuzzer-14-dev
    fonts-dejavu-core fonts-wine
    desktop-file-utils appstream shared-mime-info dpkg-dev file
    xvfb xauth x11-utils imagemagick xdotool
    strace
)
case "${1:-}" in
    --run) packages+=(xchm xdg-utils) ;;
    --web) packages+=(emscripten node-typescript chromium) ;;
    "") ;;
    *) echo "usage: install-deps.sh [--run|--web]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Please run as root or install sudo to get: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
