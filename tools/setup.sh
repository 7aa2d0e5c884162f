#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Vintrello needs.
# Safe to run again: packages already installed are skipped.
set -euo pipefail

packages=(
  # build
  build-essential g++ cmake ninja-build pkg-config
  # libraries
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl-dev
  libpng-dev libjpeg62-turbo-dev libtiff-dev libgif-dev zlib1g-dev
  libid3-3.8.3-dev libcups2-dev libfontconfig-dev
  # tests
  libgtest-dev googletest imagemagick xvfb xauth x11-apps xdotool libx11-dev
  pngcheck libimage-exiftool-perl libtiff-tools
  cups cups-client printer-driver-cups-pdf poppler-utils
  # fonts the designs use (Arial, Times New Roman and Courier New map to Liberation)
  fonts-liberation fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra fontconfig
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
