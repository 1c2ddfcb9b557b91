#!/usr/bin/env bash
# Runs one test command for CTest and leaves nothing behind:
#   run-test.sh [--own-x-server] COMMAND [ARG...]
# --own-x-server starts a private Xvfb for it (scripts/xvfb.sh picks a free
# display), so window tests run at once, each on its own server.
# The command runs in a process group of its own with its output going to
# a file that is copied here as it grows: a program it leaves behind holds
# that file, never CTest's pipe, and is killed with the group when the
# command ends (or when this script is stopped). Ending the X server ends
# whatever client of it is left too.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

own_x=0
if [ "${1:-}" = --own-x-server ]; then
  own_x=1
  shift
fi
[ $# -gt 0 ] || { echo "usage: run-test.sh [--own-x-server] COMMAND [ARG...]" >&2; exit 2; }

log=$(mktemp)
pid=
copier=
XVFB_PID=
finish() {
  if [ -n "$pid" ]; then
    kill -KILL -- "-$pid" 2>/dev/null
  fi
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  fi
  if [ -n "$copier" ]; then
    kill "$copier" 2>/dev/null
  fi
  rm -f "$log"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

if [ "$own_x" = 1 ]; then
  source "$here/xvfb.sh"
  start_xvfb || exit 1
  trap finish EXIT  # start_xvfb set its own
fi

# setsid execs the command at once (a background job is no group leader),
# so $! is its pid, its group's and its session's.
setsid "$@" </dev/null >"$log" 2>&1 &
pid=$!
tail -n +1 -s 0.1 --pid="$pid" -f "$log" &
copier=$!
wait "$pid"
status=$?
# tail ends by itself once the command has gone and it has copied the rest.
wait "$copier"
copier=
exit "$status"
