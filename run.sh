#!/usr/bin/env bash
# Installs, builds, completes the embedded demo program folder, and starts VETRA.
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  echo "VETRA precisa de uma tela gráfica (DISPLAY não definido)." >&2
  exit 1
fi
scripts/install-deps.sh
scripts/build.sh vetra vetra-db
export VETRA_HOME=${VETRA_HOME:-$HOME/Vetra}
# Creates what the folder lacks (the first time: the accounts, each with the first password it prints).
build/src/app/vetra-db init --demo
exec build/src/app/vetra "$@"
