#!/usr/bin/env bash
# Cross-compiles the programs and their tests against OUT/deps into
# OUT/build, then packs the zip and the installer.
# Usage: bash scripts/windows/build-programs.sh OUT
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$1
deps=$out/deps
build=$out/build

export PKG_CONFIG_LIBDIR=$deps/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DTV_WINDOWS_DEPS="$deps" -DCMAKE_PREFIX_PATH="$deps" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTV_WERROR=ON \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine-run.sh"
cmake --build "$build" -j "$(nproc)"
if [ -e "$here/package.sh" ]; then
  bash "$here/package.sh" "$out"
fi
