# Sourced by the scripts that need an X server: start_xvfb starts a private
# Xvfb, exports DISPLAY and stops the server on exit. The server picks its
# own free display (-displayfd): it sees every sign of another server,
# abstract sockets included, which in a chroot are the only sign of the
# host's, and two test runs started at once cannot pick the same number.
# -noreset: a server resets whenever its last client leaves, and drops a
# client that connects during the reset ("failed to open display"). Tests
# are mostly such last clients (the readiness check below, each xdotool,
# a viewer that ended), and the next one connects at once.
start_xvfb() {
  local numfile n="" status=0
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    # The number is whole once its newline is written.
    if [ -s "$numfile" ] && [ -z "$(tail -c 1 "$numfile")" ]; then
      n=$(tr -dc 0-9 <"$numfile")
      break
    fi
    sleep 0.1
  done
  rm -f "$numfile"
  if [ -z "$n" ]; then
    echo "Xvfb did not start" >&2
    status=1
  else
    export DISPLAY=":$n"
    status=1
    for _ in $(seq 100); do
      xdpyinfo >/dev/null 2>&1 && { status=0; break; }
      sleep 0.1
    done
    [ "$status" = 0 ] || echo "Xvfb did not start on $DISPLAY" >&2
  fi
  return "$status"
}
