# Fetching Debian's source packages with apt, for builds that compile a
# library themselves (the Windows build, the web page). Sourced, not run.
#   debian_sources_update OUT                 reads the archive's signed indexes
#                                             into OUT/apt; fails, saying so
#                                             plainly, when none came
#   debian_sources_newest OUT NAME...         prints NAME=VERSION, the newest
#                                             version the indexes list
#   debian_sources_download OUT NAME=VERSION...  downloads them into OUT/sources
#   debian_sources_fetch OUT NAME=VERSION...  update and download
#   debian_source_unpack OUT NAME VERSION     unpacks one into OUT/deps-build/NAME
#                                             and prints that folder
# TV_DEBIAN_MIRROR names another archive than http://deb.debian.org/debian.

# apt with a list of its own that names Debian 12's source packages, its
# point releases' and its security updates', so the system's sources stay
# as they are and Debian 12's versions are taken on Debian 13 too.
debian_sources_apt() {  # OUT: sets debian_apt_dir and debian_apt_opts
  mkdir -p "$1"
  # apt reads a relative list's path from its own /etc/apt.
  local out; out=$(cd "$1" && pwd)
  debian_apt_dir=$out/apt
  debian_mirror=${TV_DEBIAN_MIRROR:-http://deb.debian.org/debian}
  mkdir -p "$debian_apt_dir/lists/partial" "$debian_apt_dir/cache/archives/partial" "$out/sources"
  local key=/usr/share/keyrings/debian-archive-keyring.gpg
  {
    echo "deb-src [signed-by=$key] $debian_mirror bookworm main"
    echo "deb-src [signed-by=$key] $debian_mirror bookworm-updates main"
    echo "deb-src [signed-by=$key] $debian_mirror-security bookworm-security main"
  } >"$debian_apt_dir/sources.list"
  debian_apt_opts=(-o Dir::Etc::SourceList="$debian_apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
                   -o Dir::State::Lists="$debian_apt_dir/lists" -o Dir::Cache="$debian_apt_dir/cache"
                   -o APT::Sandbox::User=root)
}

debian_sources_update() {
  debian_sources_apt "$1"
  # Last time's indexes go: what is read is what the archive signed now.
  rm -f "$debian_apt_dir"/lists/*_Sources* "$debian_apt_dir"/lists/*Release*
  apt-get -q "${debian_apt_opts[@]}" update >"$debian_apt_dir/update.log" 2>&1 || true
  if ! ls "$debian_apt_dir"/lists/*bookworm_main_source_Sources* >/dev/null 2>&1; then
    sed 's/^/  /' "$debian_apt_dir/update.log" >&2
    echo "the Debian archive ($debian_mirror) cannot be reached: no signed index of Debian 12's" \
         "source packages came (apt's words above)" >&2
    return 1
  fi
}

debian_sources_newest() {
  debian_sources_apt "$1"; shift
  local name newest v
  for name in "$@"; do
    newest=""
    while read -r v; do
      if [ -z "$newest" ] || dpkg --compare-versions "$v" gt "$newest"; then newest=$v; fi
    done < <(apt-cache "${debian_apt_opts[@]}" showsrc --only-source "$name" 2>/dev/null | sed -n 's/^Version: //p')
    [ -n "$newest" ] || { echo "Debian 12 has no source package $name" >&2; return 1; }
    echo "$name=$newest"
  done
}

debian_sources_download() {
  debian_sources_apt "$1"
  local out; out=$(cd "$1" && pwd); shift
  (cd "$out/sources" && apt-get -q "${debian_apt_opts[@]}" source --download-only "$@")
}

debian_sources_fetch() {
  debian_sources_update "$1"
  debian_sources_download "$@"
}

# Unpacked with Debian's patches applied, security fixes among them.
debian_source_unpack() {
  local out=$1 name=$2 version=$3 dsc
  dsc=$(ls "$out/sources/${name}_${version#*:}.dsc")
  local work=$out/deps-build
  local dir="$work/$name"
  mkdir -p "$work"
  rm -rf "$dir"
  # dpkg-source cannot check the maintainer's signature without Debian's
  # keyrings; the hashes apt checked are what vouch for the files.
  dpkg-source -q -x "$dsc" "$dir" >"$work/$name.log" 2>&1 || { cat "$work/$name.log" >&2; return 1; }
  echo "$dir"
}
