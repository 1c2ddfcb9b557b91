#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with,
# only when one of them is missing. Needs root or sudo for apt-get.
# Usage: bash scripts/install-deps.sh              (everything)
#        bash scripts/install-deps.sh --only PKG…  (just those packages)
#        bash scripts/install-deps.sh --build-depends  (what debian/control
#                                       names for building the package)
#        bash scripts/install-deps.sh --list       (prints what "everything"
#                                       names, one a line; installs nothing;
#                                       clang's runtime comes with clang)
# "Everything" is the Build-Depends of debian/control, read from there, and
# what they leave out, below: the toolchain and the tools only the tests,
# the benchmarks and the package checks use.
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
    echo "13 (trixie) and testing (forky). Install the packages 'bash $0 --list' names by hand." >&2
    exit 1
  fi
  case "$id:$codename" in
    debian:bookworm|debian:trixie|debian:forky) ;;
    *) echo "install-deps: $pretty is not a release this project is tried on (Debian 12 bookworm," \
            "13 trixie, testing forky); trying its packages of the same names." >&2 ;;
  esac
}

# The package names in the Build-Depends of a debian/control, one a line:
# the first of alternatives, without versions, architecture qualifiers or
# restrictions, and debhelper for the debhelper-compat level (a name apt
# cannot install). Build profiles are ignored: the tests need what
# <!nocheck> marks.
control_build_depends() {
  local control=$1 line field=no deps="" dep
  while IFS= read -r line || [ -n "$line" ]; do
    case $line in
      '#'*) continue ;;
      [[:space:]]*) [ $field = no ] || deps+=" $line"; continue ;;
    esac
    field=no
    if [[ ${line,,} =~ ^build-depends(-arch|-indep)?: ]]; then
      field=yes
      deps+=",${line#*:}"
    fi
  done <"$control"
  local entries
  IFS=, read -ra entries <<<"$deps"
  for dep in "${entries[@]}"; do
    dep=${dep%%|*}
    [[ $dep =~ ^[[:space:]]*$ ]] && continue
    if ! [[ $dep =~ ^[[:space:]]*([a-z0-9][a-z0-9+.-]+) ]]; then
      echo "install-deps: cannot read the Build-Depends entry '$dep' in $control" >&2
      return 1
    fi
    dep=${BASH_REMATCH[1]}
    [ "$dep" = debhelper-compat ] && dep=debhelper
    echo "$dep"
  done
}

# What debian/control does not name.
extra_packages=(
  # what every Debian build has, so Build-Depends leaves it out: the
  # compilers, make and dpkg-dev (build-essential); and fakeroot
  build-essential make g++ dpkg-dev fakeroot
  # the benchmarks, against other expression libraries, and the fuzz build
  libbenchmark-dev libmuparser-dev libfparser-dev clang
  # the window tests: a virtual screen, input, geometry, pictures, selections
  xvfb xauth xdotool x11-apps x11-utils python3-xlib xsel
  # the check of the .deb
  lintian
)

mode=all
case "${1:-}" in
  --only) shift; mode=only ;;
  --build-depends) mode=build-depends ;;
  --list) mode=list ;;
  "") ;;
  *) echo "install-deps: unknown option '$1'; see the usage at the top of $0" >&2; exit 2 ;;
esac
packages=()
case $mode in
  only) packages=("$@") ;;
  all|list)
    control=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/debian/control
    [ -r "$control" ] || {
      echo "install-deps: no $control to read the build dependencies from; name the packages with --only" >&2
      exit 1
    }
    names=$(control_build_depends "$control")
    [ -n "$names" ] || { echo "install-deps: no Build-Depends in $control" >&2; exit 1; }
    mapfile -t packages <<<"$names"
    packages+=("${extra_packages[@]}")
    ;;
esac
if [ $mode = list ]; then
  printf '%s\n' "${packages[@]}" | awk '!seen[$0]++'
  exit 0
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
if [ $mode = build-depends ]; then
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
