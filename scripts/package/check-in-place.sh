#!/usr/bin/env bash
# In the install chroot: each program's manual page, read as a user reads
# it; the desktop entry, the command it starts and its icons; the metainfo.
# Prints the paths it found.
# Usage: bash check-in-place.sh PACKAGE PROGRAM...
# No pipefail: grep -q stops reading early and man would count as failing.
set -eu

package=${1:?usage: check-in-place.sh PACKAGE PROGRAM...}
shift
for page in "$@"; do
  man -w "$page"
  # As a user reads it: root would leave a formatted copy in /var/cache/man.
  runuser -u nobody -- man -P cat "$page" 2>&1 | grep -q "^EXIT STATUS"
done
entry=/usr/share/applications/$package.desktop
test -s "$entry"
command -v "$(sed -n "s/^Exec=//p" "$entry")"
icon=$(sed -n "s/^Icon=//p" "$entry")
for f in 48x48/apps/"$icon".png scalable/apps/"$icon".svg; do
  test -s "/usr/share/icons/hicolor/$f"
  echo "/usr/share/icons/hicolor/$f"
done
test -s "/usr/share/metainfo/$package.metainfo.xml"
