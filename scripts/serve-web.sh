#!/usr/bin/env bash
# Serves the built page (build-web/site, from scripts/build-web.sh) on a
# free port of this machine and prints its address; Ctrl+C stops it. A
# page opened from file:// cannot load WebAssembly, hence a server.
# Usage: bash scripts/serve-web.sh [SITE_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
site=${1:-${TV_WEB_BUILD:-$root/build-web}/site}
[ -e "$site/index.html" ] || { echo "serve-web: no $site/index.html; run bash scripts/build-web.sh first" >&2; exit 1; }
exec python3 "$root/web/serve.py" "$site"
