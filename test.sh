#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (SQLite and PostgreSQL), then builds
# and runs them all again under AddressSanitizer and UBSan (scripts/test-sanitizers.sh).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
(cd build && ctest -j"${JOBS:-$(nproc)}" --output-on-failure --timeout 300 "$@")
scripts/test-sanitizers.sh "$@"
