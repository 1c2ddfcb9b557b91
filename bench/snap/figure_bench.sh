#!/usr/bin/env bash
# Seconds and file sizes of the picture command's SVG and PDF figures of the
# start-up surface with axes, beside gnuplot's svg and pdfcairo terminals
# drawing the same function over the same 81x81 grid with pm3d depthorder at
# the same 500x442, all in one run on this machine; each the best of RUNS
# runs. Prints a table.
# Usage: bash bench/snap/figure_bench.sh [SNAP] [RUNS] [FOLDER]
#        (SNAP default build/snap/tessellavoraquinth-snap, RUNS default 5;
#        FOLDER, if given, keeps both programs' SVGs, as docs/gallery holds them)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
snap=${1:-$root/build/snap/tessellavoraquinth-snap}
runs=${2:-5}
keep=${3:-}
[ -x "$snap" ] || { echo "no picture command at $snap; build first" >&2; exit 1; }
bash "$root/scripts/install-deps.sh" --only gnuplot-nox >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
expression='sin(10*sqrt(x*x+y*y)-2.0*t)*0.1'
gnuplot_expression='sin(10*sqrt(x*x+y*y))*0.1'

# The least wall-clock seconds of runs runs of a command.
best() {
  local least=
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%e' -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr" >&2; return 1; }
    least=$(awk -v a="${least:-1e9}" '{ print ($1 < a) ? $1 : a }' "$work/time")
  done
  echo "$least"
}

row() {  # label seconds file
  printf '| %-40s | %7.2f | %9d |\n' "$1" "$2" "$(stat -c %s "$3")"
}

echo "z = $expression at t = 0 with axes, 81x81 nodes, 500x442; best of $runs runs"
echo
printf "| %-40s | seconds | bytes     |\n" program
echo "|---|---|---|"
for ending in svg pdf; do
  seconds=$(best "$snap" -q --axes "$expression" "$work/snap.$ending")
  row "snap .$ending --axes" "$seconds" "$work/snap.$ending"

  terminal="svg size 500,442"
  [ $ending = pdf ] && terminal="pdfcairo size 500/72.0,442/72.0"
  cat >"$work/plot.gp" <<GP
set terminal $terminal
set output "$work/gnuplot.$ending"
set pm3d depthorder
set isosamples 81,81
set samples 81,81
set xrange [-1:1]
set yrange [-1:1]
set zrange [-1:1]
set cbrange [-1:1]
set palette defined (-1 "blue", 0 "green", 1 "red")
set view 60,30
splot $gnuplot_expression with pm3d notitle
GP
  seconds=$(best gnuplot "$work/plot.gp")
  row "gnuplot $terminal" "$seconds" "$work/gnuplot.$ending"
  if [ -n "$keep" ] && [ $ending = svg ]; then
    cp "$work/snap.svg" "$keep/bench-snap.svg"
    cp "$work/gnuplot.svg" "$keep/bench-gnuplot.svg"
  fi
done
