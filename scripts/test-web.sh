#!/usr/bin/env bash
# Tests the web page (built by scripts/build-web.sh) in Debian's chromium,
# headless with software GL, beside the Linux viewer on a private X server:
# the same input to both must give the same console bytes and a picture
# within the stated tolerance. Then measures the page (tests/web/bench_web.py).
# Usage: bash scripts/test-web.sh [TEST_NAME...]   (unittest names)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${TV_WEB_BUILD:-$root/build-web}
site=$out/site
native=$out/native
jobs=${TV_JOBS:-8}
[ -e "$site/index.html" ] || { echo "test-web: no $site; run bash scripts/build-web.sh first" >&2; exit 1; }

bash "$root/scripts/install-deps.sh" --only chromium python3-websocket xvfb xauth xdotool x11-utils x11-apps \
  imagemagick
# The Linux viewer and the panel's points, from the desktop build beside the site.
cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTV_BENCH=OFF -DTV_WERROR=ON >"$out/native.log" 2>&1
cmake --build "$native" -j "$jobs" --target tessellavoraquinth panel_demo >>"$out/native.log" 2>&1 ||
  { tail -30 "$out/native.log" >&2; exit 1; }

# shellcheck source=xvfb.sh
source "$root/scripts/xvfb.sh"
start_xvfb
export VIEWER=$native/app/tessellavoraquinth PANEL_DEMO=$native/tests/ui/panel_demo SITE=$site
# Debian's python3 with its websocket module, not another python3 on PATH.
/usr/bin/python3 "$root/tests/web/web_test.py" "$@"
if [ $# -eq 0 ]; then
  /usr/bin/python3 "$root/tests/web/bench_web.py"
fi
