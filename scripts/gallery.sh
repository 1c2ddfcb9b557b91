#!/usr/bin/env bash
# Makes the README's gallery with the picture command: the pictures in
# docs/gallery/ and the README's part between the gallery marks, so that
# each picture is shown beside the command line that made it.
# Usage: bash scripts/gallery.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tessellavoraquinth-snap >/dev/null
snap=build/snap/tessellavoraquinth-snap

# name|what it shows|options (as a shell reads them)|expression[|ending, default png]
entries=(
  "waves|Waves running along x, at t = 1.5 (they move as t grows)|--zoom 1.5 -t 1.5|0.3*sin(5*x+2*t)*cos(3*y)"
  "gaussian|A Gaussian bump|--zoom 1.5|exp(-5*(x*x+y*y))"
  "saddle|A saddle, over the whole colour ramp from blue -1 to red 1|--zoom 1.5|x*x-y*y"
  "terraces|Terraces of floor, seen from higher up|--zoom 1.5 --tilt -45|floor(5*sqrt(x*x+y*y))/5-0.5"
  "egg-crate|An egg crate of abs, in perspective|--zoom 1.5 --perspective|0.6*abs(sin(3*x)*sin(3*y))-0.3"
  "ripple|A damped ripple at t = 2|--zoom 1.5 -t 2|0.4*sin(12*sqrt(x*x+y*y)-2*t)/(1+8*(x*x+y*y))"
  # 24 steps of pi/24: one period of the waves, so the loop has no seam.
  "waves-moving|The waves in motion, one period of t in 24 frames at 25 a second, with smooth edges and the colour scale|-s 320x283 --frames 24 --step 0.1309 --samples 4 --zoom 1.5 --colorbar|0.3*sin(5*x+2*t)*cos(3*y)|gif"
  "figure|A figure for a paper: x over 0..2pi and y over -2..2, the heights autoscaled, the axes numbered in them, a title|--xrange 0:6.2832 --yrange -2:2 --zrange auto --crange auto --axes --samples 4 --title 'z = y sin x'|y*sin(x)"
  "figure-svg|The same figure as SVG, made without OpenGL, its texts as text|--xrange 0:6.2832 --yrange -2:2 --zrange auto --crange auto --axes --title 'z = y sin x'|y*sin(x)|svg"
  "viridis|A damped ripple in viridis over its own range, with the colour bar|--zoom 1.3 --samples 4 --palette viridis --crange auto --colorbar|0.4*sin(12*sqrt(x*x+y*y))/(1+8*(x*x+y*y))"
)

mkdir -p docs/gallery
# All but the figure benchmark's SVGs (bench/snap/figure_bench.sh), kept here
# beside gnuplot's.
find docs/gallery -maxdepth 1 \( -name '*.png' -o -name '*.gif' -o -name '*.svg' \) ! -name 'bench-*' -delete
section=$(mktemp)
trap 'rm -f "$section"' EXIT
{
  echo "| picture | command |"
  echo "|---|---|"
  for entry in "${entries[@]}"; do
    IFS='|' read -r name caption options expression ending <<<"$entry"
    out=docs/gallery/$name.${ending:-png}
    # The options as the README shows them, quotes and all.
    eval "words=($options)"
    "$snap" "${words[@]}" "$expression" "$out" >/dev/null
    echo "| <img src=\"$out\" width=\"250\" alt=\"$caption\"> | $caption:<br>\`tessellavoraquinth-snap $options '$expression' $out\` |"
  done
} >"$section"

python3 - "$section" <<'PY'
import re, sys
start, end = "<!-- gallery: made by scripts/gallery.sh -->", "<!-- end of gallery -->"
table = open(sys.argv[1]).read()
readme = open("README.md").read()
if start not in readme or end not in readme:
    sys.exit("README.md has no gallery marks")
head, rest = readme.split(start, 1)
_, tail = rest.split(end, 1)
open("README.md", "w").write(head + start + "\n" + table + end + tail)
PY
ls -l docs/gallery
echo "gallery made: docs/gallery/ and README.md"
