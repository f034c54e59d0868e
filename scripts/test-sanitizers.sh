#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UBSan into ./build-asan and runs every test
# there. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh --sanitize
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
# Qt has no frame pointers, so only the exact unwinder gives the allocation stacks that the
# leak suppressions (Qt's own functions only) are matched against.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=10
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd build-asan
ctest -j"${JOBS:-$(nproc)}" --output-on-failure --timeout 600 "$@"
