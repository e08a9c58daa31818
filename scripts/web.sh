#!/usr/bin/env bash
# Builds the page build-web/volnaris.html: one file holding the model and the scene reader
# compiled to WebAssembly, the page's scripts and styles and the experiments; it opens from disk
# and makes no request. Installs what the build needs from Debian first, and prints the path.
# With --install-only it only installs (the tests' browser included).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${VOLNARIS_WEB_DIR:-$root/build-web}

if [ "${VOLNARIS_WEB_NO_INSTALL:-0}" != 1 ]; then
    "$root/scripts/install-deps.sh" --web
fi
[ "${1:-}" = "--install-only" ] && exit 0

# Debian's emscripten finds its acorn through NODE_PATH when another Node.js comes first.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
mkdir -p "$out/obj"

model_sources=$(cd "$root" && ls model/*.cpp model/measure/*.cpp model/sound/*.cpp model/fast/*.cpp |
    grep -v -e RowKernelAvx -e KernelChoice -e ParallelRows -e FloatingPointModes)
sources="$model_sources
image/GrayImage.cpp image/GrayView.cpp
scene/SceneError.cpp scene/SceneJson.cpp scene/SceneReader.cpp scene/SceneWriter.cpp
picture/WriteResult.cpp picture/FolderTools.cpp picture/TemporaryNames.cpp
picture/WriteTarget.cpp picture/FolderLocks.cpp picture/SafeFileWriter.cpp
web/wasm/Platform.cpp web/wasm/FrameSetup.cpp web/wasm/PageModel.cpp"

# The same arithmetic rules as the native build: nothing reorders or contracts floating point.
# The scene reader stops at the first fault by throwing, so exceptions are caught as natively.
flags=(-O2 -std=c++20 -fexceptions -msimd128 -msse2 -ffp-contract=off -fno-fast-math -Wall -Wextra
    -I"$root/model" -I"$root/model/fast" -I"$root/model/measure" -I"$root/model/sound"
    -I"$root/image" -I"$root/scene" -I"$root/picture" -I"$root/util")
# Objects built with other flags are built again.
if [ "$(cat "$out/obj/flags" 2>/dev/null)" != "${flags[*]}" ]; then
    rm -f "$out"/obj/*.o
    echo "${flags[*]}" >"$out/obj/flags"
fi
objects=()
for src in $sources; do
    obj="$out/obj/$(echo "$src" | tr / _).o"
    if [ ! -f "$obj" ] || [ "$root/$src" -nt "$obj" ] || [ -n "$(find "$root/model" "$root/scene" "$root/image" "$root/picture" "$root/util" "$root/web/wasm" -name '*.h' -newer "$obj" -print -quit)" ]; then
        emcc "${flags[@]}" -c "$root/$src" -o "$obj"
    fi
    objects+=("$obj")
done
relink=0
for obj in "${objects[@]}"; do
    [ "$obj" -nt "$out/volnaris-core.wasm" ] && relink=1
done
[ -f "$out/volnaris-core.wasm" ] || relink=1
[ $relink = 1 ] && emcc -O2 -fexceptions "${objects[@]}" -o "$out/volnaris-core.js" \
    -sMODULARIZE=1 -sEXPORT_NAME=createVolnarisCore -sENVIRONMENT=web,worker,node \
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sFILESYSTEM=0 \
    -sEXPORTED_FUNCTIONS=_malloc,_free \
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8

# The page's scripts are JavaScript with JSDoc types: checked, not compiled.
tsc -p "$root/web/page/tsconfig.json"
node "$root/web/build/assemble.js" "$root" "$out"
echo "$out/volnaris.html"
