#!/usr/bin/env bash
# Installs what is missing, checks the sources' format, builds, and runs every test through CTest:
# first the Release build, then the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
# VOLNARIS_SANITIZE=0 skips the second pass; VOLNARIS_NO_SKIPS=1 fails a run in which a test
# skipped itself because a tool or font it needs is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

run_tests() {
    local build=$1
    shift
    VOLNARIS_BUILD_DIR=$build "$root/scripts/build.sh" "$@"
    (cd "$build" && ctest --output-on-failure -j"$(nproc)" --timeout 900) | tee "$build/ctest.log"
    # A test that skips itself for want of a tool hides a missing install step.
    if [ "${VOLNARIS_NO_SKIPS:-0}" = 1 ] && grep -E '\*\*\*Skipped|Not Run' "$build/ctest.log"; then
        echo "Tests were skipped (VOLNARIS_NO_SKIPS=1): a tool they need is missing" >&2
        return 1
    fi
}

echo "== Source format"
"$root/scripts/check-format.sh"
echo "== Release build and tests"
run_tests "${VOLNARIS_BUILD_DIR:-$root/build}"
if [ "${VOLNARIS_SANITIZE:-1}" != 0 ]; then
    echo "== AddressSanitizer and UndefinedBehaviorSanitizer build and tests"
    # The benchmark is not a test; leave it out of the slower instrumented build. -O1 compiles
    # in two thirds of the time of -O3 under the sanitizers and runs the tests nearly as fast.
    run_tests "$root/build-asan" -DVOLNARIS_SANITIZE=ON -DVOLNARIS_BUILD_BENCH=OFF \
        "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG"
fi
