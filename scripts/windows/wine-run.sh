#!/usr/bin/env bash
# Runs a Windows program under Wine: CTest's emulator for the cross build,
# and the tests' way to start the programs. WINEPREFIX names the Wine
# folder (made on first use, scripts/windows/wine-boot.sh);
# scripts/test-windows.sh makes one per run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export WINEPREFIX=${WINEPREFIX:-$HOME/.cache/tessellavoraquinth/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# A server started by the program itself would keep the caller's pipes
# open (CTest waits for them); one started there has none, and stays a
# little after its last program, for the next.
bash "$here/wine-boot.sh" 10
# Without address randomisation: Debian's Wine 8 has no preloader to keep
# 0x7ffe0000 free for Windows' shared user data page, and newer kernels
# spread a program's heap over 1 GB from its end (0x7d000000 for Wine's
# loader), so one start in some thousands found its heap there and Wine
# ended with status 1 ("failed to map the shared user data", which
# WINEDEBUG=-all hides). Unrandomised, the heap starts at 0x7d005000.
exec setarch -R wine "$@"
