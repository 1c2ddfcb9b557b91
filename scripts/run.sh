#!/usr/bin/env bash
# Builds the viewer (installing what is missing) and starts it. Arguments go
# to the program, which hands them to GLUT (e.g. -geometry, -display).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target tessellavoraquinth

if [ -z "${DISPLAY:-}" ]; then
  echo "No display: run this from a desktop session, or set DISPLAY (for example" >&2
  echo "ssh -X), or try it on a virtual screen: 'bash scripts/install-deps.sh --only xvfb xauth'" >&2
  echo "once, then 'xvfb-run -s \"-screen 0 1280x1024x24\" bash scripts/run.sh'." >&2
  exit 1
fi
exec build/app/tessellavoraquinth "$@"
