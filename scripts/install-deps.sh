#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing kvrdesk needs.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(
  build-essential cmake pkg-config ccache git clang-format
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev
  qt6-translations-l10n
  libsqlcipher-dev sqlcipher
  libpq-dev postgresql
  libcsv-dev libxlsxwriter-dev libzip-dev
  python3 python3-vobject
  fonts-liberation2 culmus fonts-dejavu-core
  xvfb xauth
  libqpdf-dev qpdf libpoppler-qt6-dev
  poppler-utils cups cups-client cups-bsd printer-driver-cups-pdf
  strace unzip file
  desktop-file-utils appstream
)
missing=()
for p in "${packages[@]}"; do
  [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" == *"install ok installed"* ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
