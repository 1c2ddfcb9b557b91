#!/usr/bin/env bash
# Starts the viewer on a private X server and saves a picture of its window
# as docs/screenshot.png (or the path given).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
out=${1:-docs/screenshot.png}
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tessellavoraquinth >/dev/null
source scripts/xvfb.sh
start_xvfb

build/app/tessellavoraquinth >/dev/null &
viewer=$!
trap 'kill "$viewer" 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true' EXIT
source scripts/window_title.sh
win=$(xdotool search --sync --name "$(window_title_pattern)")
sleep 2  # let the surface play a little
mkdir -p "$(dirname "$out")"
xwd -id "$win" -silent | /usr/bin/convert xwd:- "$out"
echo "saved $out"
