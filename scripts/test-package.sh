#!/usr/bin/env bash
# Builds the Debian package in a clean chroot of a release and tries it in a
# second, fresh one the way a user would:
#   1. build chroot: a clean clone of HEAD, the Build-Depends of debian/control,
#      dpkg-buildpackage -us -uc -b as an ordinary user (the tests that need no
#      X server run in it), then lintian and desktop-file-validate;
#   2. install chroot: apt-get install ./the.deb, which must pull every run-time
#      dependency; then, with the test's own tools, the installed viewer on a
#      virtual screen: its start-up lines, a screenshot, q and exit status 0;
#      the installed picture command without an X server; the manual pages,
#      the desktop entry and its icon in place; purging it leaves nothing of
#      it behind.
# Usage: sudo bash scripts/test-package.sh bookworm|trixie|forky
#   The .deb, lintian's report, the logs, the screenshot and the picture
#   command's picture are kept in
#   build-package/SUITE/ (or $OUT).
# What runs inside a chroot is in scripts/package/, one script a step.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/chroot.sh

suite=${1:-}
chroot_script_checks "$0" "$suite"
[ -x /usr/bin/convert ] && command -v python3 >/dev/null ||
  bash scripts/install-deps.sh --only imagemagick python3

out=${OUT:-$root/build-package/$suite}
rm -rf "$out"
mkdir -p "$out"

trap chroot_cleanup EXIT
trap 'exit 130' INT TERM HUP

started=$SECONDS
step() { echo "== $suite: $*"; }
fail() { echo "== $suite: FAILED: $*" >&2; exit 1; }
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
package=tessellavoraquinth
programs=(tessellavoraquinth tessellavoraquinth-snap tessellavoraquinth-utf8)
entry=/usr/share/applications/$package.desktop

# The steps are copied from this checkout rather than taken from the clone
# of HEAD, so that they always match this script.
steps=/root/package
put_steps() {
  mkdir -p "$CHROOT_ROOT$steps"
  cp scripts/package/*.sh "$CHROOT_ROOT$steps/"
}
in_chroot() {  # step args...
  local name=$1
  shift
  chroot_run bash "$steps/$name.sh" "$@"
}

# --- 1. build ---------------------------------------------------------------
chroot_new "$suite"
chroot_clone_head
put_steps
step "build chroot $CHROOT_ROOT ($(chroot_run cat /etc/debian_version)), clone of $(git rev-parse --short HEAD)"

step "Build-Depends and the package checkers"
in_chroot install-build-deps /root/src >"$out/build-deps.log" 2>&1 ||
  { tail -n 30 "$out/build-deps.log"; fail "installing the Build-Depends"; }

step "dpkg-buildpackage -us -uc -b (as an ordinary user)"
t0=$SECONDS
in_chroot build /root/src "$jobs" >"$out/build.log" 2>&1 ||
  { tail -n 40 "$out/build.log"; fail "dpkg-buildpackage"; }
build_seconds=$((SECONDS - t0))
grep -a -E '^[0-9]+% tests passed' "$out/build.log" | sed 's/^/   tests during the build: /' ||
  fail "no test ran during the build"

version=$(chroot_run dpkg-parsechangelog -l /home/builder/src/debian/changelog -S Version)
deb=${package}_${version}_amd64.deb
[ -s "$CHROOT_ROOT/home/builder/$deb" ] || fail "no $deb"
cp "$CHROOT_ROOT/home/builder/$deb" "$out/"
dpkg-deb -c "$out/$deb" >"$out/contents.txt"
for program in "${programs[@]}"; do
  grep -q " ./usr/bin/$program\$" "$out/contents.txt" || fail "$deb carries no /usr/bin/$program"
done
step "$deb: $(dpkg-deb -f "$out/$deb" Depends)"

step "lintian (no errors, no warnings)"
status=0
chroot_run runuser -u builder -- env HOME=/home/builder \
  lintian --info --pedantic --fail-on error,warning "/home/builder/$deb" >"$out/lintian.txt" 2>&1 ||
  status=$?
sed 's/^/   /' "$out/lintian.txt"
[ $status -eq 0 ] || fail "lintian"
echo "   lintian: $(grep -c -E '^[EW]: ' "$out/lintian.txt" || true) errors and warnings," \
  "$(grep -c -E '^[IPX]: ' "$out/lintian.txt" || true) other tags"

step "desktop-file-validate"
in_chroot validate-desktop-entry "/home/builder/$deb" "$entry" \
  >"$out/desktop-file-validate.txt" 2>&1 || { cat "$out/desktop-file-validate.txt"; fail "desktop-file-validate"; }
[ ! -s "$out/desktop-file-validate.txt" ] || { cat "$out/desktop-file-validate.txt"; fail "desktop-file-validate remarks"; }
echo "   desktop-file-validate: no remarks"

chroot_cleanup

# --- 2. install and try -------------------------------------------------------
chroot_new "$suite"
step "install chroot $CHROOT_ROOT"
cp "$out/$deb" scripts/install-deps.sh "$CHROOT_ROOT/root/"
put_steps
chroot_run apt-get update -q >"$out/install.log" 2>&1

step "apt-get install ./$deb (Depends only)"
chroot_run env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --no-install-recommends "/root/$deb" >>"$out/install.log" 2>&1 ||
  { tail -n 30 "$out/install.log"; fail "apt-get install ./$deb"; }
grep -a -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$out/install.log" | tail -n 1 | sed 's/^/   /'
in_chroot check-libraries "${programs[@]}" || fail "a library the programs need is missing"
# The OpenGL drivers (GLX for the viewer, EGL for the picture command) are
# loaded at run time, so no library list shows them.
drivers=(libglx-mesa0 libegl-mesa0 libgl1-mesa-dri)
chroot_run dpkg-query -W -f='   ${Package} ${Version}: ${db:Status-Abbrev}\n' "${drivers[@]}" \
  >"$out/driver.txt" 2>&1 || true
cat "$out/driver.txt"
[ "$(grep -c ': ii' "$out/driver.txt")" -eq ${#drivers[@]} ] || fail "a Mesa OpenGL driver did not come with the package"

step "the installed picture command, before any X server is installed"
chroot_run env -C /root tessellavoraquinth-snap -t 1.5 -s 250x221 \
  "sin(10*sqrt(x*x+y*y)-2.0*t)*0.1" snap.png >"$out/snap.log" 2>&1 ||
  { tail -n 20 "$out/snap.log"; fail "tessellavoraquinth-snap"; }
cp "$CHROOT_ROOT/root/snap.png" "$out/snap.png"
[ "$(/usr/bin/identify -format %wx%h "$out/snap.png")" = 250x221 ] || fail "snap.png is not 250x221"
echo "   a 250x221 picture at t = 1.5: $out/snap.png"

step "the test's own tools: a virtual screen, xdotool, xwd, man"
chroot_run bash /root/install-deps.sh --only xvfb xauth xdotool x11-apps man-db >>"$out/install.log" 2>&1 ||
  { tail -n 30 "$out/install.log"; fail "installing the test's tools"; }

step "the installed viewer on a virtual screen"
display=$(chroot_free_display)
source scripts/window_title.sh
title_pattern=$(window_title_pattern)
# The window is found by its title; xwd and xdotool run inside the virtual
# screen so that they talk to the viewer's server.
status=0
chroot_run xvfb-run -n "$display" -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
  bash "$steps/try-viewer.sh" /root "$title_pattern" || status=$?
cp "$CHROOT_ROOT/root/viewer.log" "$out/viewer.log"
[ $status -eq 0 ] || { tail -n 20 "$out/viewer.log"; fail "the viewer ended with status $status"; }
for line in '     #    Tessellavoraquinth ... ver 0.1                            #' 'set exp ' \
            'sin(10*sqrt(x*x+y*y)-2.0*t)*0.1' 'Enter GUI Loop '; do
  grep -a -q -F -x -- "$line" "$out/viewer.log" || fail "no start-up line '$line'"
done
/usr/bin/convert "xwd:$CHROOT_ROOT/root/screenshot.xwd" "$out/screenshot.png"
echo "   start-up lines seen, window answered q, exit status 0; screenshot $out/screenshot.png"

step "manual pages, desktop entry and icon"
in_chroot check-in-place "$package" "${programs[@]}" >"$out/in-place.txt" 2>&1 ||
  { cat "$out/in-place.txt"; fail "a manual page, the desktop entry or its icon is missing"; }
sed 's/^/   /' "$out/in-place.txt"

step "purge"
chroot_run dpkg-query -L "$package" >"$out/files.txt"
chroot_run env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "$package" \
  >"$out/purge.log" 2>&1 || { tail -n 20 "$out/purge.log"; fail "apt-get purge"; }
chroot_run env DEBIAN_FRONTEND=noninteractive apt-get autoremove --purge -y -q >>"$out/purge.log" 2>&1
left=$(in_chroot find-leftovers "$package" <"$out/files.txt" || true)
if [ -n "$left" ]; then
  echo "$left" | sed 's/^/   left: /'
  fail "purging left files behind"
fi
echo "   nothing of the package is left: no file of its list, no path of its name, no manual page"

step "passed in $((SECONDS - started)) s (package build ${build_seconds} s); results in $out"
