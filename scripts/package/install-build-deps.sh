#!/usr/bin/env bash
# In the build chroot: the Build-Depends of the clone's debian/control, and
# the checkers the package must then pass.
# Usage: bash install-build-deps.sh SRC    (used by test-package.sh)
set -euo pipefail

cd "${1:?usage: install-build-deps.sh SRC}"
bash scripts/install-deps.sh --build-depends
bash scripts/install-deps.sh --only lintian desktop-file-utils
