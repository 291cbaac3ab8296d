#!/usr/bin/env bash
# Installs what building, running and testing the game needs on Debian 12.
# Safe to run again: packages already present are skipped.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache
  libsdl2-dev libxml2-dev libfreetype-dev libpng-dev zlib1g-dev libjpeg-dev
  libogg-dev libvorbis-dev
  libcairo2-dev librsvg2-dev
  libgtest-dev googletest
  fonts-dosis
  xvfb xauth
  desktop-file-utils appstream
  festival festvox-us-slt-hts sox libsox-fmt-base
  clang libclang-rt-14-dev
  time valgrind
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
