#!/usr/bin/env bash
# Runs a Windows program under Wine: CTest's emulator for the cross build,
# and the tests' way to start the programs. WINEPREFIX names the Wine
# folder (made on first use); scripts/test-windows.sh makes one per run.
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-$HOME/.cache/tessellavoraquinth/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer prompts: the programs need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i </dev/null >/dev/null 2>&1
fi
# A server started by the program itself would keep the caller's pipes
# open (CTest waits for them); one started here has none, and stays a
# little after its last program, for the next.
wineserver -p10 </dev/null >/dev/null 2>&1 || true
exec wine "$@"
