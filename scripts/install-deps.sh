#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with,
# only when one of them is missing. Needs root or sudo for apt-get.
set -euo pipefail

packages=(
  cmake g++ pkg-config libglut-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libegl-dev libegl-mesa0 libimgui-dev libstb-dev libgtest-dev libbenchmark-dev
  libmuparser-dev libfparser-dev clang libclang-rt-14-dev xvfb xdotool x11-apps x11-utils
  imagemagick python3 xauth xsel
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
