#!/usr/bin/env bash
# Runs the README's run command on a virtual screen (xvfb-run on display
# :NUMBER) until the viewer has printed its start-up lines and its window
# answers q, and checks that it then ends with status 0.
# Usage: bash scripts/try-run-command.sh NUMBER    (used by test-release.sh)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
display=${1:?usage: try-run-command.sh DISPLAY_NUMBER}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# The window is found by its title and sent q; the script runs inside the
# virtual screen so that xdotool talks to the viewer's server.
source scripts/window_title.sh
inner='bash scripts/run.sh >"$1" 2>&1 &
viewer=$!
win=$(timeout 600 xdotool search --sync --name "$2") || exit 3
sleep 1
xdotool key --window "$win" q
wait "$viewer"'
status=0
xvfb-run -n "$display" -s "-screen 0 1280x1024x24 -nolisten tcp" \
  bash -c "$inner" inner "$log" "$(window_title_pattern)" || status=$?

tail -n 4 "$log"
if [ "$status" -ne 0 ]; then
  echo "run command: exit status $status" >&2
  cat "$log" >&2
  exit 1
fi
for line in 'Tessellavoraquinth ... ver 0.1' 'set exp ' 'sin(10*sqrt(x*x+y*y)-2.0*t)*0.1' 'Enter GUI Loop '; do
  grep -a -q -F -- "$line" "$log" || {
    echo "run command: no start-up line '$line'" >&2
    exit 1
  }
done
echo "run command: start-up lines seen, window answered q, exit status 0"
