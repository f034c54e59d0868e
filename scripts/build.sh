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
  # Debug keeps Qt's own checks (e.g. a slot called on a half-destroyed object); -O1 keeps it quick.
  config=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1"
          -DVETRA_SANITIZE=ON)
fi
if [ ! -f $dir/build.ninja ]; then
  cmake -S . -B $dir -G Ninja "${config[@]}" >/dev/null
else
  # Re-glob now, and make Qt's moc step run again wherever the glob brought new files: its stamp
  # does not notice sources added to a target after it ran.
  cmake -S . -B $dir >/dev/null
  for info in $dir/src/*/CMakeFiles/*_autogen.dir/AutogenInfo.json $dir/tests/*/CMakeFiles/*_autogen.dir/AutogenInfo.json; do
    [ -f "$info" ] || continue
    target_dir="$(dirname "$info")"                       # .../CMakeFiles/<target>_autogen.dir
    stamp="$(dirname "$(dirname "$target_dir")")/$(basename "$target_dir" .dir)/timestamp"
    if [ -f "$stamp" ] && [ "$info" -nt "$stamp" ]; then rm -f "$stamp"; fi
  done
fi
if [ $# -gt 0 ]; then
  cmake --build $dir -j"${JOBS:-$(nproc)}" --target "$@"
else
  cmake --build $dir -j"${JOBS:-$(nproc)}"
fi
