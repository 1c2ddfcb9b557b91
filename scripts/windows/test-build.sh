#!/usr/bin/env bash
# Tries the Windows build itself (scripts/build-windows.sh made OUT):
#   1. the libraries are built again when the archive's version of one is
#      not the one recorded, and the recorded versions are the archive's;
#   2. the programs linked again and packed again, after that, give the
#      same zip and installer, byte for byte;
#   3. an archive out of reach is said plainly, with a failing status.
# Usage: bash scripts/windows/test-build.sh OUT
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(cd "${1:?usage: test-build.sh OUT}" && pwd)
record=$out/deps/versions

failures=0
check() {  # description command...
  local what=$1; shift
  if "$@"; then echo "ok    $what"; else echo "FAIL  $what"; failures=$((failures + 1)); fi
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

packed() { sha256sum "$out"/tessellavoraquinth-*-win64.zip "$out"/tessellavoraquinth-*-setup.exe; }
packed >"$tmp/before"
cp "$record" "$tmp/versions"

# --- 1. a version that changed ---------------------------------------------
sed -i 's/^giflib=.*/giflib=0~older/' "$record"
TV_WINDOWS_BUILD=$out bash "$root/scripts/build-windows.sh" --deps-only >"$tmp/deps.log" 2>&1 || true
check "a changed version builds the libraries again" grep -q "versions changed" "$tmp/deps.log"
check "the versions recorded are the archive's ($(grep giflib "$tmp/versions"))" cmp -s "$tmp/versions" "$record"
check "giflib built" test -s "$out/deps/lib/libgif.a"

# --- 2. the same bytes -----------------------------------------------------
# Linked again a second later (the programs' headers once held the time).
rm -f "$out/build/app/tessellavoraquinth.exe" "$out/build/snap/tessellavoraquinth-snap.exe"
sleep 1
bash "$here/build-programs.sh" "$out" >"$tmp/programs.log" 2>&1 || { tail -20 "$tmp/programs.log"; exit 1; }
packed >"$tmp/after"
check "zip and installer byte for byte as before" diff "$tmp/before" "$tmp/after"

# --- 3. no archive ---------------------------------------------------------
status=0
TV_DEBIAN_MIRROR=http://127.0.0.1:9/debian bash "$here/build-deps.sh" "$tmp/no-archive" giflib \
  >"$tmp/offline.log" 2>&1 || status=$?
check "an archive out of reach: status $status, said plainly" \
  eval '[ $status -ne 0 ] && grep -q "cannot be reached" "$tmp/offline.log"'

[ $failures -eq 0 ] && echo "test-build: all passed" || echo "test-build: $failures failed" >&2
exit $((failures > 0))
