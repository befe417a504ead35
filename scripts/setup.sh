#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Idempotent: does nothing when all packages are present; refreshes the
# package lists only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev lld
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libvorbis-dev libogg-dev
  nlohmann-json3-dev libssl-dev openssl
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-lxgw-wenkai fonts-noto-color-emoji python3-fonttools
  gettext
  xvfb xauth xdotool x11-apps
  python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
