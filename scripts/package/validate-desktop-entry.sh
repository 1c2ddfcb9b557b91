#!/usr/bin/env bash
# In the build chroot: desktop-file-validate on the desktop entry as the
# .deb carries it. Prints nothing when it has no remarks.
# Usage: bash validate-desktop-entry.sh DEB ENTRY    (ENTRY: its path in DEB)
set -euo pipefail

deb=${1:?usage: validate-desktop-entry.sh DEB ENTRY}
entry=${2:?usage: validate-desktop-entry.sh DEB ENTRY}
dir=$(mktemp -d)
dpkg-deb -x "$deb" "$dir"
desktop-file-validate "$dir/${entry#/}"
