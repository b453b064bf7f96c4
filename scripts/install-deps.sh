#!/usr/bin/env bash
# Installs the Debian packages Tindral builds, runs and tests with.
# Only what is missing is installed; needs root or sudo for that.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfreetype-dev libcairo2-dev libfontconfig-dev libutfcpp-dev libgif-dev
  libharfbuzz-dev libfribidi-dev
  ttf-bitstream-vera fonts-dejavu-core fonts-noto-core fonts-noto-cjk gettext
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth libx11-dev
  xdotool x11-apps x11-xserver-utils time imagemagick libxml2-utils openbox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
