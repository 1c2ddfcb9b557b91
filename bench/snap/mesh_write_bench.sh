#!/usr/bin/env bash
# The picture command's mesh files beside the disk: for OBJ, PLY and STL at
# NODES nodes a side, the file's size, the command's seconds and peak
# resident memory (/usr/bin/time), its rate, and the rate dd reaches writing
# as many bytes to the same folder with conv=fdatasync just after, as the
# command syncs its file too. The command's seconds include evaluating the
# model; beside them the same run into /dev/null (through a link named for
# the format), which is all of it but the disk.
# Usage: bash bench/snap/mesh_write_bench.sh [SNAP] [NODES] [FOLDER]
#        (SNAP default build/snap/tessellavoraquinth-snap, NODES 2001,
#        FOLDER a new one under TMPDIR or /tmp)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
snap=${1:-$root/build/snap/tessellavoraquinth-snap}
nodes=${2:-2001}
[ -x "$snap" ] || { echo "no picture command at $snap; build first" >&2; exit 1; }
work=$(mktemp -d "${3:-${TMPDIR:-/tmp}}/mesh-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
expression='sin(10*sqrt(x*x+y*y)-2.0*t)*0.1'

# "SECONDS KIB" of one command.
measure() {
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null
  cat "$work/time"
}

# dd's rate in MB/s for a file of BYTES bytes, synced.
disk_rate() {
  local mib=$(( ($1 + 1048575) / 1048576 ))
  dd if=/dev/zero of="$work/dd.bin" bs=1M count="$mib" conv=fdatasync 2>&1 |
    awk -v b=$((mib * 1048576)) '/copied/ { printf "%.0f\n", b / $(NF-3) / 1e6 }'
  rm -f "$work/dd.bin"
}

echo "$nodes x $nodes nodes of z = $expression; $(nproc) cores; folder $work"
echo
echo "| file | MB | seconds | MB/s | disk MB/s | peak MiB | seconds to /dev/null |"
echo "|---|---|---|---|---|---|---|"
for ending in obj ply stl; do
  ln -sf /dev/null "$work/null.$ending"
  read -r null_seconds _ < <(measure "$snap" -q --nodes "$nodes" "$expression" "$work/null.$ending")
  sync
  read -r seconds kib < <(measure "$snap" -q --nodes "$nodes" "$expression" "$work/mesh.$ending")
  bytes=$(stat -c %s "$work/mesh.$ending")
  rm -f "$work/mesh.$ending"
  sync
  disk=$(disk_rate "$bytes")
  awk -v e="$ending" -v b="$bytes" -v s="$seconds" -v k="$kib" -v d="$disk" -v ns="$null_seconds" \
    'BEGIN { printf "| %s | %.0f | %.2f | %.0f | %s | %.0f | %.2f |\n", e, b / 1e6, s, b / 1e6 / s, d, k / 1024, ns }'
done
