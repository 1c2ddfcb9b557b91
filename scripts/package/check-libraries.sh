#!/usr/bin/env bash
# In the install chroot: every library the installed programs link is
# there. Prints the missing ones and fails.
# Usage: bash check-libraries.sh PROGRAM...    (names in /usr/bin)
set -u

for program in "$@"; do
  ldd "/usr/bin/$program" | grep "not found" && exit 1
done
exit 0
