# Sourced by the scripts that try the project on a clean Debian release:
# minimal chroots made with debootstrap, their base kept outside the clone
# and reused, every mount undone on any exit.
#   chroot_new SUITE      fresh root from the cached base; sets CHROOT_ROOT
#   chroot_run CMD...     runs CMD in it as root with a clean environment
#   chroot_clone_head     copies a clean clone of HEAD to /root/src in it
# Needs root (debootstrap, mount, chroot).

CHROOT_CACHE=${CHROOT_CACHE:-/var/cache/tessellavoraquinth/chroots}
CHROOT_MIRROR=${CHROOT_MIRROR:-http://deb.debian.org/debian}
CHROOT_WORK=""
CHROOT_ROOT=""

chroot_known_suite() {
  case $1 in bookworm|trixie|forky) return 0 ;; *) return 1 ;; esac
}

# What a script that tries a release needs before it starts: a suite it
# knows (else its usage, status 2), root, and debootstrap.
chroot_script_checks() {  # script suite
  if ! chroot_known_suite "$2"; then
    echo "usage: $1 bookworm|trixie|forky" >&2
    exit 2
  fi
  [ "$(id -u)" -eq 0 ] || { echo "$1: needs root (debootstrap, mount, chroot)" >&2; exit 1; }
  command -v debootstrap >/dev/null || bash scripts/install-deps.sh --only debootstrap
}

# Mount points at or below $1, deepest first.
_chroot_mounts_under() {
  awk -v top="$1" '$5 == top || index($5, top "/") == 1 { print $5 }' /proc/self/mountinfo |
    sort -r
}

# Ends what still runs inside (an X server, a build cut short by Ctrl+C),
# so that its mounts come free.
_chroot_kill_inside() {
  local top=$1 p pids=()
  for p in /proc/[0-9]*; do
    case $(readlink "$p/root" 2>/dev/null) in
      "$top"|"$top"/*) pids+=("${p#/proc/}") ;;
    esac
  done
  [ ${#pids[@]} -eq 0 ] && return 0
  kill "${pids[@]}" 2>/dev/null || true
  sleep 1
  kill -9 "${pids[@]}" 2>/dev/null || true
}

_chroot_unmount_all() {
  local top=$1 m
  _chroot_kill_inside "$top"
  for m in $(_chroot_mounts_under "$top"); do
    umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
  done
}

# Deletes $1 only when nothing is mounted below it, and never crosses into
# another file system: a bind mount of /dev or /tmp left behind would
# otherwise make rm delete the host's files.
_chroot_remove() {
  local top=$1
  [ -n "$top" ] && [ -d "$top" ] || return 0
  _chroot_unmount_all "$top"
  if [ -n "$(_chroot_mounts_under "$top")" ]; then
    echo "chroot: still mounted below $top; left in place" >&2
    return 1
  fi
  rm -rf --one-file-system "$top"
}

chroot_cleanup() {
  local rc=$?
  if [ -n "$CHROOT_WORK" ]; then
    _chroot_remove "$CHROOT_WORK" || rc=1
    CHROOT_WORK=""
  fi
  return $rc
}

# The debootstrap script for a suite; a debootstrap older than the suite
# has none of its own, and testing is made the way sid is.
_chroot_script() {
  if [ -e "/usr/share/debootstrap/scripts/$1" ]; then
    echo "/usr/share/debootstrap/scripts/$1"
  else
    echo /usr/share/debootstrap/scripts/sid
  fi
}

# The cached base: a minimal install plus git, as a tarball so that the cache
# never holds a mount point.
chroot_base() {
  local suite=$1 tar=$CHROOT_CACHE/$1-minbase.tar tmp
  if [ ! -s "$tar" ]; then
    command -v debootstrap >/dev/null || {
      echo "chroot: debootstrap is needed (apt-get install debootstrap)" >&2
      return 1
    }
    mkdir -p "$CHROOT_CACHE"
    tmp=$(mktemp -d "$CHROOT_CACHE/.make-$suite.XXXXXX")
    echo "chroot: making the $suite base in $tmp (once; cached as $tar)" >&2
    if ! debootstrap --variant=minbase --include=git,ca-certificates \
           "$suite" "$tmp/root" "$CHROOT_MIRROR" "$(_chroot_script "$suite")" \
           >"$tmp/debootstrap.log" 2>&1; then
      tail -n 20 "$tmp/debootstrap.log" >&2
      _chroot_remove "$tmp"
      return 1
    fi
    _chroot_unmount_all "$tmp"
    tar -C "$tmp/root" -cf "$tar.part" . && mv "$tar.part" "$tar"
    _chroot_remove "$tmp"
  fi
  echo "$tar"
}

chroot_new() {
  local suite=$1 tar
  tar=$(chroot_base "$suite") || return 1
  CHROOT_WORK=$(mktemp -d "${TMPDIR:-/var/tmp}/tessellavoraquinth-$suite.XXXXXX")
  CHROOT_ROOT=$CHROOT_WORK/root
  mkdir "$CHROOT_ROOT"
  tar -C "$CHROOT_ROOT" -xf "$tar"
  cp /etc/resolv.conf "$CHROOT_ROOT/etc/resolv.conf"
  # The archive these machines reach is a snapshot: its testing Release file
  # may be past its Valid-Until. Said inside the chroot only.
  if [ "$suite" = forky ]; then
    echo 'Acquire::Check-Valid-Until "false";' >"$CHROOT_ROOT/etc/apt/apt.conf.d/99snapshot"
  fi
  mount -t proc proc "$CHROOT_ROOT/proc"
  mount -t sysfs sysfs "$CHROOT_ROOT/sys"
  mount --bind /dev "$CHROOT_ROOT/dev"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$CHROOT_ROOT/dev/pts"
  # Private /tmp and /dev/shm: never the host's.
  mount -t tmpfs tmpfs "$CHROOT_ROOT/tmp"
  mount -t tmpfs tmpfs "$CHROOT_ROOT/dev/shm"
}

chroot_run() {
  chroot "$CHROOT_ROOT" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

chroot_clone_head() {
  local repo
  repo=$(git rev-parse --show-toplevel)
  git clone -q --no-hardlinks "$repo" "$CHROOT_ROOT/root/src"
  git -C "$CHROOT_ROOT/root/src" checkout -q --detach "$(git -C "$repo" rev-parse HEAD)"
}

# An X display number free on the host as well: X servers in a chroot
# share the host's abstract socket names, which lock files cannot show.
chroot_free_display() {
  local n=$((200 + RANDOM % 600))
  while [ -e "/tmp/.X$n-lock" ] || grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix; do
    n=$((n + 1))
  done
  echo "$n"
}
