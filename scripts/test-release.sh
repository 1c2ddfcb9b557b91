#!/usr/bin/env bash
# Tries a Debian release the way a new user would: a fresh minimal install
# (debootstrap --variant=minbase, plus git), a clean clone of HEAD, then the
# README's two commands: the test command, and the run command on a virtual
# screen until its window answers q.
# Usage: sudo bash scripts/test-release.sh bookworm|trixie|forky
#   FUZZ_SECONDS (default 60) is handed to the test command.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/chroot.sh

suite=${1:-}
chroot_script_checks "$0" "$suite"

trap chroot_cleanup EXIT
trap 'exit 130' INT TERM HUP

started=$SECONDS
chroot_new "$suite"
chroot_clone_head
echo "== $suite: $(chroot_run cat /etc/debian_version), clone of $(git rev-parse --short HEAD) in $CHROOT_ROOT/root/src"

echo "== $suite: the test command"
t0=$SECONDS
chroot_run bash -c "cd /root/src && FUZZ_SECONDS=${FUZZ_SECONDS:-60} bash scripts/test.sh" 2>&1 |
  tee "$CHROOT_WORK/test.log"
test_seconds=$((SECONDS - t0))

echo "== $suite: the run command"
display=$(chroot_free_display)
chroot_run bash -c "cd /root/src && bash scripts/try-run-command.sh $display" 2>&1 |
  tee "$CHROOT_WORK/run.log"

versions=$(chroot_run dpkg-query -W -f='${Package} ${Version}\n' \
  libimgui-dev libglut-dev g++ clang cmake 2>/dev/null || true)
passed=$(grep -a -E -c '^100% tests passed' "$CHROOT_WORK/test.log" || true)
echo "== $suite: passed in $((SECONDS - started)) s (test command ${test_seconds} s;" \
  "$passed ctest runs all passed)"
echo "$versions" | sed 's/^/   /'
grep -a -E '^[0-9]+% tests passed|tests passed, ' "$CHROOT_WORK/test.log" | sed 's/^/   /' || true
