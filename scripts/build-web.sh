#!/usr/bin/env bash
# Builds the viewer as a web page into build-web/site: index.html, the
# viewer's .js and .wasm (compiled by Debian's emscripten from this tree,
# with Dear ImGui from Debian's source package, as the Windows build has
# it), a favicon from the program's icon and the licences. The folder can
# be put on any static web host; a page opened from file:// cannot load
# WebAssembly (scripts/serve-web.sh serves it locally).
# Usage: bash scripts/build-web.sh     (TV_WEB_BUILD names another folder)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${TV_WEB_BUILD:-$root/build-web}
site=$out/site
jobs=${TV_JOBS:-8}

# The source package, as Debian 12 ships it (the Windows build's pin).
imgui_pin=imgui=1.86+ds-1
packages=(
  emscripten node-acorn  # the compiler; its optimiser needs acorn
  cmake make pkgconf dpkg-dev xz-utils  # building; fetching and unpacking the source
  chromium python3-websocket  # the page's tests (scripts/test-web.sh)
)
bash "$root/scripts/install-deps.sh" --only "${packages[@]}"
# The desktop build's own (its picture command renders the favicon; the
# tests run its viewer).
bash "$root/scripts/install-deps.sh" --build-depends
# Debian 12's emscripten finds acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Debian's emscripten brings its system libraries built, in a frozen cache.

# shellcheck source=debian-sources.sh
. "$root/scripts/debian-sources.sh"
imgui_dir=$out/deps-build/imgui
if [ ! -e "$imgui_dir/.complete" ]; then
  debian_sources_fetch "$out" "$imgui_pin"
  imgui_dir=$(debian_source_unpack "$out" imgui "${imgui_pin#*=}")
  touch "$imgui_dir/.complete"
fi

echo "build-web: compiling"
emcmake cmake -S "$root" -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release -DTV_WERROR=ON -DIMGUI_SOURCE="$imgui_dir" \
  >"$out/cmake.log" 2>&1 || { tail -30 "$out/cmake.log" >&2; exit 1; }
cmake --build "$out/cmake" -j "$jobs" --target tessellavoraquinth >>"$out/cmake.log" 2>&1 ||
  { grep -B2 -A8 -m5 'error' "$out/cmake.log" >&2 || tail -40 "$out/cmake.log" >&2; exit 1; }

# The favicon: the program's own icon, rendered by the picture command of a
# desktop build (the native tools are the project's own build dependencies).
icon=$out/native/data/icons/32x32/tessellavoraquinth.png
if [ ! -e "$icon" ]; then
  echo "build-web: rendering the icon"
  cmake -S "$root" -B "$out/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTV_BENCH=OFF -DTV_WERROR=ON \
    >"$out/native.log" 2>&1 &&
  cmake --build "$out/native" -j "$jobs" --target icons >>"$out/native.log" 2>&1 ||
    { tail -30 "$out/native.log" >&2; exit 1; }
fi

rm -rf "$site"
mkdir -p "$site"
cp "$out/cmake/app/tessellavoraquinth.js" "$out/cmake/app/tessellavoraquinth.wasm" "$site/"
cp "$root/web/index.html" "$root/web/page.js" "$root/web/page.css" "$site/"
cp "$icon" "$site/favicon.png"
{
  echo "The viewer's page: this project's code, compiled by emscripten, with Dear ImGui."
  echo
  sed -n '/^Comment:/,/^[^ ]/p' "$root/debian/copyright" | sed '$d'
  echo
  echo "== Dear ImGui (LICENSE.txt of Debian's source package $imgui_pin)"
  cat "$imgui_dir/LICENSE.txt"
  echo
  echo "== emscripten's runtime, part of the .js and .wasm (Debian's copyright file)"
  cat /usr/share/doc/emscripten/copyright
} >"$site/LICENSES.txt"
echo "build-web: the site is in $site"
