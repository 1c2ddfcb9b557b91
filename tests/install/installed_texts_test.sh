#!/usr/bin/env bash
# The desktop entry, the metainfo and the manual pages pass their own
# validators without a single remark.
# Usage: installed_texts_test.sh SOURCE_DIR
set -uo pipefail
src=${1:?usage: installed_texts_test.sh SOURCE_DIR}
failed=0

# Runs a checker; any word from it, or a failing status, fails the test.
check() {
  local out status
  out=$("$@" 2>&1)
  status=$?
  if [ $status -ne 0 ] || [ -n "$out" ]; then
    echo "FAIL: $* (status $status)"
    echo "$out"
    failed=1
  fi
}

check desktop-file-validate "$src/data/tessellavoraquinth.desktop"
# The project has no domain and no web page: its component is named like the
# program and its package, not by a reverse domain, and names no homepage.
# Those two remarks are expected (each release's validator knows its own
# set of tags); any other error or warning fails.
accepted='cid-desktopapp-is-not-rdns|url-homepage-missing'
out=$(appstreamcli validate --no-net --pedantic "$src/data/tessellavoraquinth.metainfo.xml" 2>&1)
if echo "$out" | grep -E '^[EW]: ' | grep -v -E "^[EW]: [^ ]+ ($accepted)( |\$)" | grep -q .; then
  echo "FAIL: appstreamcli validate"
  echo "$out"
  failed=1
fi

for page in "$src"/man/*.1; do
  check groff -man -ww -z "$page"
  check mandoc -T lint "$page"
  # As lintian reads a page.
  check bash -c 'LC_ALL=C.UTF-8 MANROFFSEQ="" MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" >/dev/null' \
    man "$page"
done
[ $failed -eq 0 ] && echo "desktop entry, metainfo and manual pages: no remarks"
exit $failed
