#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Reedwing needs to build, generate its media
# and run its tests, on a bare Debian 12 (debootstrap --variant=minbase
# bookworm; scripts/check-debian.sh tries it). Safe to run again: installs
# only what is missing.
set -euo pipefail

PACKAGES=(
  appstream
  ccache
  clang
  clang-format
  cmake
  desktop-file-utils
  dpkg-dev
  espeak-ng
  file
  fonts-dejavu-core
  fonts-dejavu-extra
  fonts-urw-base35
  g++
  git
  googletest
  libbenchmark-dev
  libcairo2-dev
  libclang-rt-14-dev
  libfontconfig-dev
  libfreetype-dev
  libgtest-dev
  libogg-dev
  libpango1.0-dev
  libsdl2-dev
  libsdl2-image-2.0-0
  libsdl2-image-dev
  libsdl2-mixer-2.0-0
  libsdl2-mixer-dev
  libvorbis-dev
  libxml2-utils
  lintian
  ninja-build
  nlohmann-json3-dev
  pkg-config
  xauth
  xdotool
  weston
  xvfb
)

missing=()
for p in "${PACKAGES[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y "${missing[@]}"
