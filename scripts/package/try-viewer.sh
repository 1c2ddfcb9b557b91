#!/usr/bin/env bash
# In the install chroot, inside a virtual screen: starts the installed
# viewer, finds its window by its title, takes a screenshot and sends q.
# Leaves viewer.log and screenshot.xwd in DIR; ends with the viewer's exit
# status, or 3 when no window showed up.
# Usage: xvfb-run ... bash try-viewer.sh DIR TITLE_PATTERN
# No set -e: the viewer's own status is the result.
set -u

cd "${1:?usage: try-viewer.sh DIR TITLE_PATTERN}" || exit 1
title=${2:?usage: try-viewer.sh DIR TITLE_PATTERN}
tessellavoraquinth >viewer.log 2>&1 &
viewer=$!
# xdotool's remarks on a screen without a window manager are dropped.
win=$(timeout 120 xdotool search --sync --name "$title" 2>/dev/null) || exit 3
sleep 2
xwd -id "$win" -silent >screenshot.xwd
xdotool key --window "$win" q 2>/dev/null
wait "$viewer"
