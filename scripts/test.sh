#!/usr/bin/env bash
# Builds and runs every test on a Debian machine, installing what is missing:
#   1. a normal build: all tests, each window test on an X server of its own;
#   2. a build under AddressSanitizer + UndefinedBehaviorSanitizer: the tests
#      again, stopping at the first report;
#   3. a fuzzing run of the expression compiler (clang + libFuzzer).
# Usage: bash scripts/test.sh        (FUZZ_SECONDS=60 by default)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh

jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}

run_ctest() {  # build dir, extra ctest args...
  local dir=$1; shift
  # Each window test starts its own X server (scripts/run-test.sh).
  (cd "$dir" && ctest --output-on-failure -j"$jobs" "$@")
}

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTV_WERROR=ON
cmake --build build -j"$jobs"
run_ctest build

echo "== sanitizer build (ASan + UBSan)"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTV_SANITIZE=ON -DTV_BENCH=OFF -DTV_WERROR=ON
cmake --build build-asan -j"$jobs"
run_ctest build-asan

echo "== fuzzing the expression compiler for ${fuzz_seconds}s"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTV_FUZZ=ON -DTV_WERROR=ON
cmake --build build-fuzz -j"$jobs" --target fuzz_set_exp
corpus=$(mktemp -d)
cp tests/expr/fuzz_corpus/* "$corpus"/
# Its console lines (thousands a second) are closed: only findings matter.
# Texts up to 64 KiB, with long seeds in the corpus; a compile slower than
# linear takes one of them past the timeout, which is a finding.
if ! build-fuzz/tests/expr/fuzz_set_exp -max_total_time="$fuzz_seconds" -max_len=65536 -timeout=10 \
      -close_fd_mask=1 \
      -dict=tests/expr/fuzz.dict -print_final_stats=1 "$corpus" >build-fuzz/fuzz.log 2>&1; then
  tail -n 60 build-fuzz/fuzz.log
  echo "fuzzing found a fault (inputs saved as crash-* in $root)"
  exit 1
fi
grep -a -E "^(stat::number_of_executed_units|Done)" build-fuzz/fuzz.log || true
rm -rf "$corpus"
echo "fuzz: 1 passed, 0 failed"
echo "== all tests passed"
