#!/usr/bin/env bash
# Builds the Windows programs on Debian 12 or 13: installs the cross
# compiler, Wine and NSIS from Debian, builds the libraries the programs
# stand on from Debian's own source packages at the versions pinned below,
# cross-compiles both programs (linked statically: they need only Windows'
# own DLLs) and packs them as a zip and an installer.
# Usage: bash scripts/build-windows.sh [--deps-only]
# Makes build-windows/tessellavoraquinth-VERSION-win64.zip and
#       build-windows/tessellavoraquinth-VERSION-setup.exe
# (TV_WINDOWS_BUILD names another folder than build-windows.)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${TV_WINDOWS_BUILD:-$root/build-windows}
deps=$out/deps
jobs=$(nproc)

# The source packages, as Debian 12 ships them. The Sources index apt
# reads is signed by Debian's archive key, and apt checks each file's hash
# against it.
sources=(
  freeglut=3.4.0-1
  imgui=1.86+ds-1
  googletest=1.12.1-0.2
  libpng1.6=1.6.39-2+deb12u5
  giflib=5.2.1-2.5+deb12u1
  libwebp=1.2.4-0.2+deb12u1
  libstb=0.0~git20220908.8b5f1f3+ds-1
)
packages=(
  # the cross compiler with std::thread (the POSIX thread model), zlib for
  # it, and windres
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  libz-mingw-w64-dev
  # fetching and unpacking the sources, building them
  dpkg-dev xz-utils cmake make pkgconf
  # the colour bar's font, shipped beside the picture command
  fonts-dejavu-core
  # the icon, the manual pages as HTML, the zip and the installer
  imagemagick groff-base zip nsis
  groff unzip  # groff's HTML device; unzip for scripts/windows/test-installer.sh
  # running the tests (scripts/test-windows.sh)
  wine wine64 xvfb xauth xdotool x11-utils python3
)
bash "$root/scripts/install-deps.sh" --only "${packages[@]}"

if [ ! -e "$deps/.complete" ]; then
  bash "$root/scripts/windows/build-deps.sh" "$out" "${sources[@]}"
fi
[ "${1:-}" = --deps-only ] && exit 0

bash "$root/scripts/windows/build-programs.sh" "$out"
