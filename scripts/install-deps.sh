#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with,
# only when one of them is missing. Needs root or sudo for apt-get.
# Usage: bash scripts/install-deps.sh              (everything)
#        bash scripts/install-deps.sh --only PKG…  (just those packages)
#        bash scripts/install-deps.sh --build-depends  (what debian/control
#                                       names for building the package)
set -euo pipefail

# Known to work: Debian 12 (bookworm), 13 (trixie) and testing (forky).
release_check() {
  local id="" codename="" pretty="this system"
  if [ -r /etc/os-release ]; then
    # shellcheck disable=SC1091
    . /etc/os-release
    id=${ID:-}; codename=${VERSION_CODENAME:-}; pretty=${PRETTY_NAME:-$pretty}
  fi
  if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    echo "install-deps: $pretty has no apt-get; the project is set up for Debian 12 (bookworm)," >&2
    echo "13 (trixie) and testing (forky). Install the packages listed in $0 by hand." >&2
    exit 1
  fi
  case "$id:$codename" in
    debian:bookworm|debian:trixie|debian:forky) ;;
    *) echo "install-deps: $pretty is not a release this project is tried on (Debian 12 bookworm," \
            "13 trixie, testing forky); trying its packages of the same names." >&2 ;;
  esac
}

packages=(
  cmake make g++ pkg-config libglut-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libxcb1-dev libegl-dev libegl-mesa0 libimgui-dev libstb-dev libgtest-dev libbenchmark-dev
  libpng-dev libmuparser-dev libfparser-dev clang xvfb xdotool x11-apps x11-utils
  imagemagick python3 python3-xlib xauth xsel
  # packaging: the .deb, and the checks of its desktop entry, metainfo and manual pages
  build-essential debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream
  groff-base mandoc man-db
)
build_depends=no
if [ "${1:-}" = --only ]; then
  shift
  packages=("$@")
elif [ "${1:-}" = --build-depends ]; then
  build_depends=yes
  packages=()
fi

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

sudo_cmd=()
updated=no
# Root or sudo, and fresh package lists, once.
apt_ready() {
  if [ "$(id -u)" -ne 0 ] && [ ${#sudo_cmd[@]} -eq 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: $*" >&2; exit 1; }
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  if [ $updated = no ]; then
    "${sudo_cmd[@]}" apt-get update -q
    updated=yes
  fi
}

apt_install() {
  apt_ready "$@"
  echo "Installing missing packages: $*"
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "$@"
}

apt_install_build_depends() {
  apt_ready "the Build-Depends of $1/debian/control"
  echo "Installing the Build-Depends of $1/debian/control"
  "${sudo_cmd[@]}" apt-get build-dep -y -q --no-install-recommends "$1"
}

install_missing() {
  local missing=() p
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"
}

release_check
install_missing "${packages[@]}"

# apt reads the Build-Depends from debian/control itself, so they are
# written once, there.
if [ $build_depends = yes ]; then
  src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  if ! { command -v dpkg-checkbuilddeps >/dev/null &&
         (cd "$src" && dpkg-checkbuilddeps) 2>/dev/null; }; then
    apt_install_build_depends "$src"
  fi
fi

# The fuzz build links clang's own runtime (libFuzzer, the sanitizers); each
# release names it after its clang's major version.
if [[ " ${packages[*]} " == *" clang "* ]]; then
  install_missing "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
fi
