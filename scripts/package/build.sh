#!/usr/bin/env bash
# In the build chroot: dpkg-buildpackage -us -uc -b on a copy of SRC owned
# by the ordinary user builder, as a user would build it; the .deb lands in
# /home/builder.
# Usage: bash build.sh SRC JOBS    (used by test-package.sh)
set -euo pipefail

src=${1:?usage: build.sh SRC JOBS}
jobs=${2:?usage: build.sh SRC JOBS}
useradd --create-home builder
cp -a "$src" /home/builder/src
chown -R builder: /home/builder/src
cd /home/builder/src
runuser -u builder -- env HOME=/home/builder DEB_BUILD_OPTIONS="parallel=$jobs" \
  dpkg-buildpackage -us -uc -b
