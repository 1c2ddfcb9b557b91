# Fetching Debian's source packages with apt, for builds that compile a
# library themselves (the Windows build, the web page). Sourced, not run.
#   debian_sources_fetch OUT NAME=VERSION...   downloads them into OUT/sources
#   debian_source_unpack OUT NAME VERSION      unpacks one into OUT/deps-build/NAME
#                                              and prints that folder

# apt with a list of its own that names Debian 12's source packages, so
# the system's sources stay as they are and the pins hold on Debian 13 too.
debian_sources_fetch() {
  mkdir -p "$1"
  # apt reads a relative list's path from its own /etc/apt.
  local out; out=$(cd "$1" && pwd); shift
  local apt_dir=$out/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$out/sources"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$apt_dir/sources.list"
  local apt_opts=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
                  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
                  -o APT::Sandbox::User=root)
  apt-get -q "${apt_opts[@]}" update
  (cd "$out/sources" && apt-get -q "${apt_opts[@]}" source --download-only "$@")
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
