#!/usr/bin/env bash
# Configures (once) and builds into ./build: everything, or the targets named.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="$PWD"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build build -j"${JOBS:-$(nproc)}" --target "$@"
else
  cmake --build build -j"${JOBS:-$(nproc)}"
fi
