#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need; quick when all are present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache mold python3
  qt6-base-dev qt6-base-private-dev libqt6opengl6-dev qt6-charts-dev libqt6sql6-sqlite qt6-translations-l10n
  libshp-dev libxlsxwriter-dev zlib1g-dev libsqlite3-dev libsodium-dev libxkbcommon-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpq-dev
  postgresql poppler-utils fonts-dejavu-core unzip xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" = 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
