#!/usr/bin/env bash
# Frames a second of the picture command's outputs, a PNG sequence, a GIF
# and a WebP animation, at the default size and at 1920x1080, beside
# gnuplot's "gif animate" terminal drawing the same function over the same
# 81x81 grid with pm3d, all in one run on this machine. Prints a table; the
# peak memory is the largest resident size of each run.
# Usage: bash bench/snap/animation_bench.sh [SNAP] [FRAMES]
#        (SNAP default build/snap/tessellavoraquinth-snap, FRAMES default 60)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
snap=${1:-$root/build/snap/tessellavoraquinth-snap}
frames=${2:-60}
[ -x "$snap" ] || { echo "no picture command at $snap; build first" >&2; exit 1; }
bash "$root/scripts/install-deps.sh" --only gnuplot-nox >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The gallery's waves, written for each program.
expression='0.3*sin(5*x+2*t)*cos(3*y)'
gnuplot_expression='0.3*sin(5*x+2*t)*cos(3*y)'

# Seconds and peak resident MiB of one command, as "SECONDS MIB"; what it
# says goes to the terminal only when it fails.
measure() {
  if ! /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/stderr"; then
    cat "$work/stderr" >&2
    return 1
  fi
  awk '{ printf "%s %.0f\n", $1, $2 / 1024 }' "$work/time"
}

row() {  # label size seconds mib
  awk -v l="$1" -v s="$2" -v t="$3" -v m="$4" -v n="$frames" \
    'BEGIN { printf "| %-22s | %-9s | %7.2f | %7.1f | %6s |\n", l, s, t, n / t, m }'
}

echo "$frames frames of z = $expression, t = 0, 0.1, ...; $(nproc) cores"
echo
echo "| output                 | size      | seconds | frames/s | MiB    |"
echo "|---|---|---|---|---|"
for size in 500x442 1920x1080; do
  for out in seq.png anim.gif anim.webp; do
    read -r seconds mib < <(measure "$snap" -q -s "$size" --frames "$frames" "$expression" "$work/$out")
    row "snap $out" "$size" "$seconds" "$mib"
    rm -f "$work"/seq-*.png "$work/$out"
  done
  w=${size%x*} h=${size#*x}
  cat >"$work/plot.gp" <<GP
set terminal gif animate delay 4 loop 0 size $w,$h
set output "$work/gnuplot.gif"
set pm3d
unset surface
set isosamples 81,81
set samples 81,81
set xrange [-1:1]
set yrange [-1:1]
set zrange [-1:1]
set cbrange [-1:1]
set palette defined (-1 "blue", 0 "green", 1 "red")
do for [k=0:$((frames - 1))] {
  t = k * 0.1
  splot $gnuplot_expression notitle
}
GP
  read -r seconds mib < <(measure gnuplot "$work/plot.gp")
  row "gnuplot gif animate" "$size" "$seconds" "$mib"
done
