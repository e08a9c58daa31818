#!/usr/bin/env bash
# Installs what is missing, checks the sources' format, builds, and runs every test through CTest:
# first the Release build, then the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the scene reader fuzzed for a minute (built with clang).
# VOLNARIS_SANITIZE=0 skips the second pass and the fuzzing; VOLNARIS_FUZZ_SECONDS sets its time.
# VOLNARIS_NO_SKIPS=1 fails a run in which a test skipped itself because a tool or font it needs
# is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# --web: emscripten and Chromium for the page's tests as well.
"$root/scripts/install-deps.sh" --web

run_tests() {
    local build=$1
    shift
    VOLNARIS_BUILD_DIR=$build "$root/scripts/build.sh" "$@"
    (cd "$build" && ctest --output-on-failure -j"$(nproc)" --timeout 900) | tee "$build/ctest.log"
    # A test that skips itself for want of a tool hides a missing install step.
    # A test disabled on purpose (the half of a test that another starts) is not such a skip.
    if [ "${VOLNARIS_NO_SKIPS:-0}" = 1 ] &&
        grep -E '\*\*\*(Skipped|Not Run)' "$build/ctest.log" | grep -v 'Not Run (Disabled)'; then
        echo "Tests were skipped (VOLNARIS_NO_SKIPS=1): a tool they need is missing" >&2
        return 1
    fi
}

echo "== Source format"
"$root/scripts/check-format.sh"
echo "== The browser page"
# Built before the tests, outside their time limit; its tests in CTest find it up to date.
VOLNARIS_WEB_NO_INSTALL=1 "$root/scripts/web.sh"
echo "== Release build and tests"
run_tests "${VOLNARIS_BUILD_DIR:-$root/build}"
if [ "${VOLNARIS_SANITIZE:-1}" != 0 ]; then
    echo "== AddressSanitizer and UndefinedBehaviorSanitizer build and tests"
    # The benchmark is not a test; leave it out of the slower instrumented build. -O1 compiles
    # in two thirds of the time of -O3 under the sanitizers and runs the tests nearly as fast.
    run_tests "$root/build-asan" -DVOLNARIS_SANITIZE=ON -DVOLNARIS_BUILD_BENCH=OFF \
        "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG"
    echo "== Scene reader under libFuzzer (${VOLNARIS_FUZZ_SECONDS:-60} s)"
    # Its own clang build; the files that once broke the reader first, then new mutations of
    # them and of the experiments, into a corpus that the next run starts from.
    fuzz=$root/build-fuzz
    cmake -S "$root/tests/fuzz" -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$fuzz"
    "$fuzz/volnaris_scene_fuzz" "$root"/tests/fuzz/corpus/*
    mkdir -p "$fuzz/corpus"
    "$fuzz/volnaris_scene_fuzz" -max_total_time="${VOLNARIS_FUZZ_SECONDS:-60}" -max_len=8192 \
        -dict="$root/tests/fuzz/scene.dict" -artifact_prefix="$fuzz/" -print_final_stats=1 \
        "$fuzz/corpus" "$root/resources/experiments" "$root/tests/fuzz/corpus"
fi
