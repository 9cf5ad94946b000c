#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent: does nothing when everything is already present.
set -euo pipefail

PACKAGES=(
  cmake pkg-config g++ make ninja-build clang
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev rapidjson-dev libpugixml-dev libsqlite3-dev
  libcurl4-openssl-dev libcpp-httplib-dev libstb-dev libfontconfig-dev
  libharfbuzz-dev libfreetype-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  fonts-noto-core fonts-noto-cjk fonts-liberation fonts-comic-neue fonts-quicksand
  xvfb imagemagick librsvg2-bin sox libsox-fmt-mp3 espeak-ng flite
  vorbis-tools lame python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
