#!/usr/bin/env bash
# Builds the Windows programs on Debian 12 or 13: installs the cross
# compiler, Wine and NSIS from Debian, builds the libraries the programs
# stand on from Debian's own source packages at the versions it ships now,
# cross-compiles both programs (linked statically: they need only Windows'
# own DLLs) and packs them as a zip and an installer.
# Usage: bash scripts/build-windows.sh [--deps-only]
# Makes build-windows/tessellavoraquinth-VERSION-win64.zip and
#       build-windows/tessellavoraquinth-VERSION-setup.exe
# (TV_WINDOWS_BUILD names another folder than build-windows; TV_DEBIAN_MIRROR
# another Debian archive than http://deb.debian.org/debian.)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${TV_WINDOWS_BUILD:-$root/build-windows}
deps=$out/deps
jobs=$(nproc)

# The source packages, at the versions Debian 12 ships now (its point
# releases and security updates): the Sources index apt reads is signed by
# Debian's archive key, and apt checks each file's hash against it. The
# versions used are recorded in build-windows/deps/versions; the libraries
# are built again when the archive's versions change.
sources=(freeglut imgui googletest libpng1.6 giflib libwebp libstb)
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

bash "$root/scripts/windows/build-deps.sh" "$out" "${sources[@]}"
[ "${1:-}" = --deps-only ] && exit 0

bash "$root/scripts/windows/build-programs.sh" "$out"
