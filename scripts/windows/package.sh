#!/usr/bin/env bash
# Packs the cross-built programs in OUT/build for Windows users:
#   OUT/tessellavoraquinth-VERSION-win64.zip  one folder of that name with
#       both programs, the colour bar's font, README.txt, the manual pages
#       (doc/, HTML and plain text) and the licences (licences/);
#   OUT/tessellavoraquinth-VERSION-setup.exe  the NSIS installer
#       (data/windows/installer.nsi) of the same files, less the text pages.
# VERSION is the upstream part of debian/changelog's version. The licences
# of the linked-in libraries come from their sources in OUT/deps-build (see
# scripts/windows/build-deps.sh) and from the Debian packages of the font,
# zlib and the mingw-w64 runtimes.
# Usage: bash scripts/windows/package.sh OUT
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(cd "${1:?usage: package.sh OUT}" && pwd)
build=$out/build
sources=$out/deps-build
fail() { echo "package: $*" >&2; exit 1; }

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
version=${version#*:}
version=${version%-*}
name=tessellavoraquinth-$version-win64
# The date of the changelog's last entry: the date of everything packed,
# and the programs' header time stamp, which strip would set to now.
epoch=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp)
work=$out/package
stage=$work/$name
rm -rf "$work"
mkdir -p "$stage/doc" "$stage/licences"

# Text for Notepad: CRLF line ends.
crlf() { sed 's/\r*$/\r/'; }
need() { for f in "$@"; do [ -s "$f" ] || fail "missing $f"; done; }

# The programs, as OUT/build has them; each has its page man/NAME.1.
programs=(app/tessellavoraquinth snap/tessellavoraquinth-snap)
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
for program in "${programs[@]}"; do
  need "$build/$program.exe"
  # Built with debugging information, as on Linux; shipped without.
  SOURCE_DATE_EPOCH=$epoch x86_64-w64-mingw32-strip -o "$stage/$(basename "$program").exe" "$build/$program.exe"
  chmod 755 "$stage/$(basename "$program").exe"
done
need "$font"
install -m644 "$font" "$stage/"
sed "s/@VERSION@/$version/" "$root/data/windows/README.txt" | crlf >"$stage/README.txt"

# The programs' manual pages (the others are of Linux programs). groff's
# HTML carries the time it was made; without it the same pages give the
# same files.
for program in "${programs[@]}"; do
  base=$(basename "$program")
  page=$root/man/$base.1
  need "$page"
  groff -man -rwindows=1 -Thtml "$page" | grep -v '^<!-- CreationDate: ' | crlf >"$stage/doc/$base.html"
  # Plain text: no bold, underline or overstrike sequences, no hyphens
  # breaking words.
  groff -man -rwindows=1 -rHY=0 -Tascii -P -cbou "$page" | crlf >"$stage/doc/$base.txt"
  need "$stage/doc/$base.html" "$stage/doc/$base.txt"
done

# licence NAME FILE...: licences/NAME.txt is the FILEs, one after another.
licence() {
  local target=$stage/licences/$1.txt; shift
  need "$@"
  local f first=1
  for f in "$@"; do
    [ $first = 1 ] || printf '\n\n'
    first=0
    cat "$f"
  done | crlf >"$target"
}
# The GCC Runtime Library Exception, as Debian's copyright file of the
# cross compiler quotes it.
gcc_copyright=/usr/share/doc/gcc-mingw-w64-base/copyright
need "$gcc_copyright"
{
  echo "libstdc++, libgcc and the other GCC runtime libraries linked into the"
  echo "programs are under the GNU General Public License, version 3 or later,"
  echo "with version 3.1 of the GCC Runtime Library Exception, both below."
  echo
  awk '/^GCC RUNTIME LIBRARY EXCEPTION$/ {on = 1}
       on {print}
       on && /requirements of the license of GCC\.$/ {exit}' "$gcc_copyright"
} >"$work/gcc-runtime-exception.txt"
grep -q '^2\. No Weakening of GCC Copyleft\.$' "$work/gcc-runtime-exception.txt" ||
  fail "no GCC Runtime Library Exception in $gcc_copyright"

licence Tessellavoraquinth "$root/debian/copyright"
# The diverging palette's colours (ColorBrewer's), which debian/copyright names.
licence Apache-2.0 /usr/share/common-licenses/Apache-2.0
licence freeglut "$sources/freeglut/COPYING"
licence DearImGui "$sources/imgui/LICENSE.txt"
licence libpng "$sources/libpng1.6/LICENSE"
licence giflib "$sources/giflib/COPYING"
licence libwebp "$sources/libwebp/COPYING" "$sources/libwebp/PATENTS"
licence stb "$sources/libstb/LICENSE"
licence zlib /usr/share/doc/libz-mingw-w64-dev/copyright
licence GCC-runtime "$work/gcc-runtime-exception.txt" /usr/share/common-licenses/GPL-3
# The C runtime start-up code and winpthreads.
licence mingw-w64-runtime /usr/share/doc/mingw-w64-common/copyright
licence DejaVu-fonts /usr/share/doc/fonts-dejavu-core/copyright

# Two builds of one tree give the same zip and installer: every file and
# folder dated as the changelog's last entry, the zip's entries in one
# order.
find "$stage" -exec touch -h -d "@$epoch" {} +
zip=$out/$name.zip
rm -f "$zip"
(cd "$work" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -9 -@ "$zip")

# What the installer puts in and the uninstaller takes out, one list: every
# staged file but the text manual pages (the HTML ones are for Windows).
# The folder's own files first, then each subfolder's.
installed=$(cd "$stage" && find . -type f ! -path './doc/*.txt' | sed 's|^\./||' |
            awk -F/ '{print NF "\t" $0}' | LC_ALL=C sort | cut -f2-)
windows_path() { local p=$1; printf '%s' "${p//\//\\}"; }
files=$work/files.nsh
{
  echo '!macro TV_INSTALL_FILES'
  current=none
  while read -r f; do
    d=$(dirname "$f")
    if [ "$d" != "$current" ]; then
      if [ "$d" = . ]; then
        printf '  SetOutPath "$INSTDIR"\n'
      else
        printf '  SetOutPath "$INSTDIR\\%s"\n' "$(windows_path "$d")"
      fi
      current=$d
    fi
    printf '  File "%s"\n' "$stage/$f"
  done <<<"$installed"
  echo '!macroend'
  echo '!macro TV_UNINSTALL_FILES'
  while read -r f; do
    printf '  Delete "$INSTDIR\\%s"\n' "$(windows_path "$f")"
  done <<<"$installed"
  # The folders deepest first; RMDir takes each only once it is empty.
  while read -r d; do
    [ "$d" = . ] || printf '  RMDir "$INSTDIR\\%s"\n' "$(windows_path "$d")"
  done < <(while read -r f; do dirname "$f"; done <<<"$installed" | sort -u -r)
  echo '!macroend'
} >"$files"

setup=$out/tessellavoraquinth-$version-setup.exe
icon=$build/data/windows/tessellavoraquinth.ico
# A Windows version record's four numbers: "1.2~rc1" is 1.2.0.0.
numbers=$(printf '%s' "$version" | grep -o '^[0-9]\+\(\.[0-9]\+\)*' || echo 0)
while [ "$(printf '%s' "$numbers" | tr -cd . | wc -c)" -lt 3 ]; do numbers=$numbers.0; done
numbers=$(printf '%s' "$numbers" | cut -d. -f1-4)
nsis_defines=(-DVERSION="$version" -DVERSION_NUMBERS="$numbers" -DFILES="$files" -DOUTFILE="$setup")
[ -s "$icon" ] && nsis_defines+=(-DICON="$icon")
rm -f "$setup"
SOURCE_DATE_EPOCH=$epoch makensis -V2 "${nsis_defines[@]}" "$root/data/windows/installer.nsi" >"$work/makensis.log" 2>&1 ||
  { cat "$work/makensis.log" >&2; fail "makensis failed"; }
need "$setup"
echo "package: $zip ($(stat -c %s "$zip") bytes)"
echo "package: $setup ($(stat -c %s "$setup") bytes)"
