#!/usr/bin/env bash
# Tries the installer scripts/windows/package.sh made in OUT the way a user
# would, in a Wine folder of its own on a private X server, both made here
# and removed at the end:
#   1. a silent install (/S): the files are the zip's (less the text manual
#      pages) and the uninstaller, the programs import only Windows' own
#      DLLs, the Start-menu entry points at the viewer, the uninstall key
#      is in HKLM;
#   2. the installed picture command: --help and a PNG with the colour bar
#      (which needs the installed font) equal to the build's own;
#   3. the installed viewer: its window shows with the program's icon, q
#      ends it with status 0, and its console output equals the build's
#      viewer's;
#   4. a silent uninstall: no program folder, Start-menu entry or key left;
#   5. installing again into another folder takes the first copy away.
# Usage: bash scripts/windows/test-installer.sh OUT
set -euo pipefail
# Wine runs unrandomised here, for the reason scripts/windows/wine-run.sh
# gives; the setting passes to every program started from here.
if (( (0x$(cat /proc/$$/personality) & 0x40000) == 0 )); then
  exec setarch -R bash "$0" "$@"
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(cd "${1:?usage: test-installer.sh OUT}" && pwd)

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
version=${version#*:}
version=${version%-*}
setup=$out/tessellavoraquinth-$version-setup.exe
zip=$out/tessellavoraquinth-$version-win64.zip
build_viewer=$out/build/app/tessellavoraquinth.exe
build_snap=$out/build/snap/tessellavoraquinth-snap.exe
for f in "$setup" "$zip" "$build_viewer" "$build_snap"; do
  [ -s "$f" ] || { echo "test-installer: missing $f" >&2; exit 1; }
done

source "$root/scripts/xvfb.sh"
source "$root/scripts/window_title.sh"
title=$(window_title_pattern)

tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -d "$tmp/wine" ] && WINEPREFIX=$tmp/wine wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
start_xvfb
xvfb_pid=$XVFB_PID
trap cleanup EXIT

# Wine's own files and any desktop integration stay in the temporary
# folder: no menu entries for the host (winemenubuilder off), no real home.
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share
export XDG_CACHE_HOME=$tmp/home/.cache
export WINEPREFIX=$tmp/wine WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe='
mkdir -p "$HOME" "$WINEPREFIX" "$tmp/work"
# One server for the run, away from this script's pipes, then the folder.
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i </dev/null >/dev/null 2>&1

failures=0
summary=()
pass() { summary+=("ok    $*"); }
fail() { summary+=("FAIL  $*"); failures=$((failures + 1)); }
check() {  # description command...
  local what=$1; shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
finish() {
  printf '%s\n' "${summary[@]}"
  if [ $failures -eq 0 ]; then
    echo "test-installer: all passed ($setup, $(stat -c %s "$setup") bytes)"
  else
    echo "test-installer: $failures failed" >&2
  fi
  exit $((failures > 0))
}

c=$WINEPREFIX/drive_c
program_dir="$c/Program Files/Tessellavoraquinth"
shortcut="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tessellavoraquinth.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessellavoraquinth'
reg_query() { wine reg query "$key" /reg:64 2>/dev/null | tr -d '\r'; }

# --- 1. silent install ------------------------------------------------------
status=0
timeout 300 wine "$setup" /S </dev/null >"$tmp/install.log" 2>&1 || status=$?
check "silent install: status $status" [ $status -eq 0 ]
[ -d "$program_dir" ] || { fail "no folder $program_dir"; finish; }

mkdir "$tmp/zip"
(cd "$tmp/zip" && unzip -q "$zip")
zipped=$tmp/zip/tessellavoraquinth-$version-win64
(cd "$zipped" && find . -type f ! -path './doc/*.txt' | sort) >"$tmp/expected"
echo ./uninstall.exe >>"$tmp/expected"
sort -o "$tmp/expected" "$tmp/expected"
(cd "$program_dir" && find . -type f | sort) >"$tmp/installed"
check "installed files: $(wc -l <"$tmp/installed"), the zip's and the uninstaller" \
  diff -u "$tmp/expected" "$tmp/installed"
same_as_zip() {
  local f
  while read -r f; do
    [ "$f" = ./uninstall.exe ] || cmp -s "$zipped/$f" "$program_dir/$f" || { echo "differs: $f" >&2; return 1; }
  done <"$tmp/installed"
}
check "installed files equal to the zip's" same_as_zip

# Windows' own DLLs only: the programs are linked statically.
windows_dlls=(advapi32.dll comctl32.dll comdlg32.dll gdi32.dll glu32.dll imm32.dll kernel32.dll msvcrt.dll
              ole32.dll oleaut32.dll opengl32.dll shell32.dll shlwapi.dll user32.dll winmm.dll ws2_32.dll)
for exe in tessellavoraquinth.exe tessellavoraquinth-snap.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$program_dir/$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' |
         tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
  foreign=""
  for dll in $dlls; do
    [[ " ${windows_dlls[*]} " == *" $dll "* ]] || foreign+=" $dll"
  done
  check "$exe imports ${dlls% }${foreign:+; not from Windows:$foreign}" [ -z "$foreign" ]
done

check "Start-menu entry $(basename "$shortcut")" [ -s "$shortcut" ]
# The entry's target path, as Windows keeps it in the link.
points_at_viewer() {
  local text
  text=$(strings -a "$shortcut")
  grep -q -x -F 'C:\Program Files\Tessellavoraquinth\tessellavoraquinth.exe' <<<"$text"
}
check "Start-menu entry runs the installed viewer" points_at_viewer

reg_query >"$tmp/key.txt" || true
key_value() {  # NAME: its value in the key
  awk -v name="$1" '$1 == name {sub(/^ *[^ ]+ +REG_[A-Z_]+ +/, ""); print}' "$tmp/key.txt"
}
key_names_the_program() {
  [ "$(key_value DisplayName)" = Tessellavoraquinth ] && [ "$(key_value DisplayVersion)" = "$version" ] &&
    [ -n "$(key_value Publisher)" ]
}
key_names_the_uninstaller() {
  local uninstaller='"C:\Program Files\Tessellavoraquinth\uninstall.exe"'
  local viewer='"C:\Program Files\Tessellavoraquinth\tessellavoraquinth.exe"'
  [ "$(key_value UninstallString)" = "$uninstaller" ] &&
    [ "$(key_value QuietUninstallString)" = "$uninstaller /S" ] &&
    [ "$(key_value DisplayIcon)" = "$viewer,0" ] && [ "$(key_value EstimatedSize)" != 0x0 ]
}
check "uninstall key: DisplayName, DisplayVersion $version, Publisher" key_names_the_program
check "uninstall key: UninstallString, QuietUninstallString, DisplayIcon, EstimatedSize" \
  key_names_the_uninstaller

# --- 2. the installed picture command ---------------------------------------
cd "$tmp/work"
expression='sin(10*sqrt(x*x+y*y)-2.0*t)*0.1'
picture_args=(-t 1.5 -s 250x221 --colorbar -- "$expression")
# The build's program beside the same font, as the package has it.
mkdir "$tmp/build-snap"
cp "$build_snap" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$tmp/build-snap/"
snap_run() {  # exe args...: status, stdout in $tmp/work/said
  local exe=$1; shift
  timeout 120 wine "$exe" "$@" </dev/null >"$tmp/work/said" 2>"$tmp/work/said.err"
}
status=0; snap_run "$program_dir/tessellavoraquinth-snap.exe" --help || status=$?
mv said help.installed
check "installed picture command --help: status $status, $(wc -l <help.installed) lines" \
  eval '[ $status -eq 0 ] && [ -s help.installed ]'
snap_run "$tmp/build-snap/tessellavoraquinth-snap.exe" --help || true
check "its --help equal to the build's" cmp -s said help.installed

status=0; snap_run "$program_dir/tessellavoraquinth-snap.exe" "${picture_args[@]}" installed.png || status=$?
check "installed picture command: a 250x221 PNG with the colour bar, status $status" \
  eval '[ $status -eq 0 ] && [ "$(/usr/bin/identify -format %wx%h installed.png 2>/dev/null)" = 250x221 ]'
snap_run "$tmp/build-snap/tessellavoraquinth-snap.exe" "${picture_args[@]}" build.png || true
check "its PNG equal to the build's" cmp -s build.png installed.png

# --- 3. the installed viewer ------------------------------------------------
# Starts the viewer, waits for its window, sends q with the pointer over it
# (no window manager: the focus follows the pointer) and waits for its end.
# Its console output goes to FILE; the result is its exit status, 124 when it
# did not end, 125 when no window showed.
viewer_run() {  # exe file
  local exe=$1 file=$2 pid win status=0
  wine "$exe" </dev/null >"$file" 2>"$file.err" &
  pid=$!
  win=$(timeout 60 xdotool search --sync --name "$title" 2>/dev/null | head -n 1) || true
  if [ -z "$win" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 125
  fi
  xdotool mousemove --window "$win" 50 50
  sleep 1
  # The icons Wine gave the X window: from the program's own resources.
  xprop -id "$win" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$file.icon" 2>&1 || true
  xdotool key q
  for _ in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 124
  fi
  wait "$pid" || status=$?
  return $status
}
status=0; viewer_run "$program_dir/tessellavoraquinth.exe" viewer.installed || status=$?
check "installed viewer: window, q, status $status" [ $status -eq 0 ]
# The 32-pixel icon of the window, as ARGB numbers, equals the picture the
# build rendered for the .ico.
window_icon_is_ours() {
  /usr/bin/convert "$out/build/data/windows/ico/32.png" rgba:- | python3 -c '
import re, sys
want = sys.stdin.buffer.read()
text = open(sys.argv[1]).read()
numbers = [int(n) for n in re.findall(r"\d+", text.partition("=")[2])]
icons, i = {}, 0
while i + 2 <= len(numbers):
    w, h = numbers[i], numbers[i + 1]
    icons[(w, h)] = numbers[i + 2:i + 2 + w * h]
    i += 2 + w * h
argb = [0xff000000 | want[k] << 16 | want[k + 1] << 8 | want[k + 2] for k in range(0, len(want), 4)]
sys.exit(0 if icons.get((32, 32)) == argb else 1)' viewer.installed.icon
}
check "installed viewer's window shows its own icon" window_icon_is_ours
status=0; viewer_run "$build_viewer" viewer.build || status=$?
check "its console output ($(wc -c <viewer.installed) bytes) equal to the build's viewer's (status $status)" \
  eval '[ -s viewer.installed ] && cmp -s viewer.build viewer.installed'
# freeglut took Wine's DISPLAY (an X server's) for a Windows display.
check "the viewer says nothing of a display on standard error" \
  eval '! grep -q -e CreateDC -e "-display" viewer.installed.err'
cd "$tmp"

# --- 4. silent uninstall ----------------------------------------------------
status=0
timeout 120 wine "$program_dir/uninstall.exe" /S </dev/null >"$tmp/uninstall.log" 2>&1 || status=$?
check "silent uninstall: status $status" [ $status -eq 0 ]
# The uninstaller returns at once and goes on from a copy of itself in the
# temporary folder; it is done when the folder, the entry and the key are.
gone() { [ ! -e "$program_dir" ] && [ ! -e "$shortcut" ] && ! wine reg query "$key" /reg:64 >/dev/null 2>&1; }
for _ in $(seq 120); do
  gone && break
  sleep 0.5
done
check "program folder gone" [ ! -e "$program_dir" ]
check "Start-menu entry gone" [ ! -e "$shortcut" ]
check "uninstall key gone" eval '! wine reg query "$key" /reg:64 >/dev/null 2>&1'

# --- 5. another folder ------------------------------------------------------
other_dir=$c/Other
timeout 300 wine "$setup" /S </dev/null >>"$tmp/install.log" 2>&1 || true
status=0
timeout 300 wine "$setup" /S '/D=C:\Other' </dev/null >>"$tmp/install.log" 2>&1 || status=$?
check "installed again into C:\\Other: status $status, its programs there" \
  eval '[ $status -eq 0 ] && [ -s "$other_dir/tessellavoraquinth.exe" ] && [ -s "$other_dir/uninstall.exe" ]'
check "the first copy gone" [ ! -e "$program_dir" ]
timeout 120 wine "$other_dir/uninstall.exe" /S </dev/null >>"$tmp/uninstall.log" 2>&1 || true
for _ in $(seq 120); do
  [ ! -e "$other_dir" ] && break
  sleep 0.5
done
check "its uninstaller takes it away" [ ! -e "$other_dir" ]
finish
