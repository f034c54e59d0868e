#!/usr/bin/env bash
# Installs, builds, creates the embedded demo program folder when missing, and starts VETRA.
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  echo "VETRA precisa de uma tela gráfica (DISPLAY não definido)." >&2
  exit 1
fi
scripts/install-deps.sh
scripts/build.sh vetra vetra-db
export VETRA_HOME=${VETRA_HOME:-$HOME/Vetra}
if [ ! -d "$VETRA_HOME" ]; then
  build/src/app/vetra-db init
fi
exec build/src/app/vetra "$@"
