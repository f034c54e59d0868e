#!/usr/bin/env bash
# Configures (once) and builds into ./build: everything, or the targets named.
# With --sanitize first, the same into ./build-asan under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="$PWD"
dir=build
config=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = --sanitize ]; then
  shift
  dir=build-asan
  # Debug keeps Qt's own checks (e.g. a slot called on a half-destroyed object). -O0: at -O1 the
  # instrumented build took half again as long to compile, more than the tests gain in speed.
  config=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DCMAKE_C_FLAGS_DEBUG="-O0 -g1"
          -DVETRA_SANITIZE=ON
          # The release build already fails on a warning; the same sources need not fail twice.
          -DVETRA_WERROR=OFF)
fi
if [ ! -f $dir/build.ninja ]; then
  cmake -S . -B $dir -G Ninja "${config[@]}" >/dev/null
else
  # Re-glob now: sources added since the last build join their targets.
  cmake -S . -B $dir >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build $dir -j"${JOBS:-$(nproc)}" --target "$@"
else
  cmake --build $dir -j"${JOBS:-$(nproc)}"
fi
