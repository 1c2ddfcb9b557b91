#!/usr/bin/env bash
# Installs the build into an empty prefix: exactly the programs, the menu
# entry, the metainfo, the icons, the manual pages and the bash completion
# arrive, nothing of the tests or benchmarks, each icon of the size its
# folder names.
# Usage: install_layout_test.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: install_layout_test.sh BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=$(sort <<'LIST'
bin/tessellavoraquinth
bin/tessellavoraquinth-snap
bin/tessellavoraquinth-utf8
share/applications/tessellavoraquinth.desktop
share/bash-completion/completions/tessellavoraquinth-snap
share/icons/hicolor/128x128/apps/tessellavoraquinth.png
share/icons/hicolor/16x16/apps/tessellavoraquinth.png
share/icons/hicolor/22x22/apps/tessellavoraquinth.png
share/icons/hicolor/24x24/apps/tessellavoraquinth.png
share/icons/hicolor/256x256/apps/tessellavoraquinth.png
share/icons/hicolor/32x32/apps/tessellavoraquinth.png
share/icons/hicolor/48x48/apps/tessellavoraquinth.png
share/icons/hicolor/64x64/apps/tessellavoraquinth.png
share/icons/hicolor/scalable/apps/tessellavoraquinth.svg
share/man/man1/tessellavoraquinth-snap.1
share/man/man1/tessellavoraquinth-utf8.1
share/man/man1/tessellavoraquinth.1
share/metainfo/tessellavoraquinth.metainfo.xml
LIST
)
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$actual" != "$expected" ]; then
  echo "installed files differ from the expected ones (< expected, > installed):"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi

for program in "$prefix"/bin/*; do
  [ -x "$program" ] || { echo "not executable: $program"; exit 1; }
done

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for png in "$prefix"/share/icons/hicolor/*/apps/*.png; do
  [ -e "$png" ] || continue
  size=$(basename "$(dirname "$(dirname "$png")")")
  w=$(od -An -tu1 -j16 -N4 "$png" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
  h=$(od -An -tu1 -j20 -N4 "$png" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
  if [ "${w}x${h}" != "$size" ]; then
    echo "$png is ${w}x${h}, not $size"
    exit 1
  fi
done
echo "install layout: $(echo "$actual" | wc -l) files as expected"
