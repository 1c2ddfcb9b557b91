#!/usr/bin/env bash
# Makes the Wine folder WINEPREFIX names, once, and makes sure its server
# runs, started here so it holds none of the caller's pipes:
#   wine-boot.sh [SECONDS]
# The server stays SECONDS after its last program (none given: for ever;
# a server already running is kept as it is).
# Programs that start at once all call this; the first makes the folder
# while the rest wait on a lock. The folder counts as made once wineboot
# has finished, as a file of ours records: Wine's own files say nothing
# then (its server writes system.reg only when it next saves the
# registry, half a minute or more later), and each program started in
# that time ran wineboot again and left one more services.exe behind; when
# such a wineboot failed (as a Wine start may, scripts/windows/wine-run.sh
# says why), its caller ended with status 1, the program never started
# and the reason thrown away. A failure here is told in full.
set -euo pipefail
: "${WINEPREFIX:?wine-boot.sh: WINEPREFIX names the Wine folder}"
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer prompts: the programs need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
made=$WINEPREFIX/.made-by-wine-boot
mkdir -p "$WINEPREFIX"
# Status 2 when a server runs already.
wineserver "-p${1:-}" </dev/null >/dev/null 2>&1 || true
[ -e "$made" ] && exit 0
exec 8>>"$WINEPREFIX/.wine-boot.lock"
flock 8
[ -e "$made" ] && exit 0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# Unrandomised as in wine-run.sh, for the same reason.
setarch -R wineboot -i </dev/null >"$log" 2>&1 8>&- || status=$?
if [ "$status" != 0 ]; then
  echo "wine-boot.sh: wineboot -i in $WINEPREFIX failed with status $status:" >&2
  cat "$log" >&2
  exit 1
fi
touch "$made"
