#!/usr/bin/env bash
# In the install chroot, after the purge: prints whatever is left of the
# package — its dpkg record, a file of the list read on stdin (its
# `dpkg-query -L` from before), a path of its name, a manual page. Prints
# nothing when it is all gone; its exit status means nothing.
# Usage: bash find-leftovers.sh PACKAGE <FILE_LIST
set -u

package=${1:?usage: find-leftovers.sh PACKAGE <FILE_LIST}
dpkg-query -W -f="\${db:Status-Abbrev} \${Package}\n" "$package" 2>/dev/null | grep -v "^un"
# Directories stay: they are shared with other packages.
while read -r f; do [ -d "$f" ] || [ ! -e "$f" ] || echo "$f"; done
# /root holds the .deb itself and the test's own files.
find / -xdev \( -path /root -o -path /proc -o -path /sys \) -prune -o -iname "*$package*" -print
man -w "$package" 2>/dev/null
