#!/usr/bin/env bash
# Builds the Windows programs (scripts/build-windows.sh) and tries them under
# Wine on a private X server, against the Linux build of the same tree:
#   1. the unit tests that need no window, and the picture command's and
#      the viewer's tests, through CTest with Wine as the emulator;
#   2. the installer: a silent install into a fresh Wine folder, the
#      installed programs run, a silent uninstall leaves nothing;
#   3. the picture command's console lines (scripts/windows/console_lines.py);
#   4. the build itself (scripts/windows/test-build.sh).
# Usage: bash scripts/test-windows.sh
# The Linux programs come from build/ (scripts/test.sh makes it); they are
# built there when missing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
out=${TV_WINDOWS_BUILD:-$root/build-windows}
jobs=$(nproc)

bash scripts/build-windows.sh

echo "== the Linux programs to compare with"
bash scripts/install-deps.sh
if [ ! -x build/snap/tessellavoraquinth-snap ] || [ ! -x build/app/tessellavoraquinth ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTV_WERROR=ON >/dev/null
fi
cmake --build build -j"$jobs" --target tessellavoraquinth tessellavoraquinth-snap panel_demo send_wm_delete

source scripts/xvfb.sh
start_xvfb
# One Wine folder for the run, made once; removed at the end with its
# server.
WINEPREFIX=$(mktemp -d)/wine
export WINEPREFIX
cleanup() {
  exec 9>&- 2>/dev/null || true
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$(dirname "$WINEPREFIX")"
  kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
# Its server stays for the whole run, so each program starts at once (CTest
# lists a test program's tests within a few seconds).
bash scripts/windows/wine-boot.sh
# One Windows program lives for the whole run (a command prompt waiting on
# a FIFO): Wine's session never runs out of programs between tests.
keep=$(dirname "$WINEPREFIX")/keep
mkfifo "$keep"
WINEDEBUG=-all setarch -R wine cmd.exe <"$keep" >/dev/null 2>&1 &  # as wine-run.sh runs it
exec 9>"$keep"

echo "== tests under Wine"
# The Wine tests compare with the Linux build's programs.
export TV_LINUX_BUILD=$root/build
# The viewer under Wine, as the viewport test sees it, kept with the build.
export TV_WINE_SCREENSHOT=$out/viewer-under-wine.png
cmake -DTV_LINUX_BUILD="$TV_LINUX_BUILD" "$out/build" >/dev/null
# The window tests after the rest: under Wine they share this X server and
# Wine's desktop, so they take turns. Each test's programs are ended with it
# (scripts/run-test.sh), so none is left to hold CTest's pipe.
(cd "$out/build" && ctest --output-on-failure -j"$jobs" -LE x11 &&
  ctest --output-on-failure -L x11)

echo "== the installer"
bash scripts/windows/test-installer.sh "$out"
echo "== the picture command's console lines"
python3 scripts/windows/console_lines.py "$root/scripts/windows/wine-run.sh" \
  "$out/build/snap/tessellavoraquinth-snap.exe" "$root/build/snap/tessellavoraquinth-snap"
echo "== the build: a changed version, the same bytes twice, no archive"
bash scripts/windows/test-build.sh "$out"
echo "== all Windows tests passed"
