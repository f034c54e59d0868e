#!/usr/bin/env bash
# Builds the database and platform tests and one test program per screen family under
# AddressSanitizer and UBSan into ./build-asan, and runs them. The whole suite under the
# sanitizers takes hours on a two-core machine; these cover the engines, the files we parse and
# every screen family's shared code. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(test_platform_db test_platform_files test_platform_os test_platform_ui test_platform_ui_data
         test_platform_ui_lookup test_framework test_registers test_shell_login
         test_collars_records test_canine_survey_records)
scripts/build.sh --sanitize "${targets[@]}"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
# Qt has no frame pointers, so only the exact unwinder gives the allocation stacks that the
# leak suppressions (Qt's own functions only) are matched against.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=10
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd build-asan
# Test programs not built here have no tests to discover; run the built ones only.
regex=$(IFS='|'; echo "${targets[*]}")
ctest -j"${JOBS:-$(nproc)}" --output-on-failure --timeout 600 -L "^($regex)\$" "$@"
