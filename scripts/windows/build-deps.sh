#!/usr/bin/env bash
# Builds the Windows programs' libraries from Debian 12's source packages,
# at the versions its archive has now, into OUT/deps, as static libraries
# with pkg-config files and CMake configurations the project's CMakeLists
# find. OUT/deps/versions records the versions built (NAME=VERSION lines);
# while the archive's are the same, nothing is built again.
# Usage: bash scripts/windows/build-deps.sh OUT NAME...
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd); shift
deps=$out/deps
src=$out/sources
work=$out/deps-build
record=$deps/versions
jobs=$(nproc)

# shellcheck source=../debian-sources.sh
. "$root/scripts/debian-sources.sh"
if ! debian_sources_update "$out"; then
  if [ -s "$record" ]; then
    echo "build-deps: the libraries built before are kept:" >&2
    sed 's/^/  /' "$record" >&2
    exit 0
  fi
  echo "build-deps: so the libraries cannot be built" >&2
  exit 1
fi

# The newest version of each that the signed indexes list.
mapfile -t pins < <(debian_sources_newest "$out" "$@")
[ ${#pins[@]} -eq $# ] || exit 1
wanted=$(printf '%s\n' "${pins[@]}")
if [ -s "$record" ] && [ "$(cat "$record")" = "$wanted" ]; then
  echo "build-deps: the libraries are built at the archive's versions ($(printf '%s ' "${pins[@]}"))"
  exit 0
fi
if [ -s "$record" ]; then
  echo "build-deps: the archive's versions changed; building again:"
  diff <(cat "$record") <(echo "$wanted") | sed -n 's/^> /  now /p; s/^< /  was /p' || true
fi
rm -rf "$deps" "$work" "$src"
mkdir -p "$deps" "$src" "$work"
debian_sources_download "$out" "${pins[@]}"
unpack() { debian_source_unpack "$out" "$1" "$2"; }

toolchain=$root/cmake/mingw-w64-x86_64.cmake
cmake_build() {
  local srcdir=$1 build=$work/build-$(basename "$1"); shift
  cmake -S "$srcdir" -B "$build" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DTV_WINDOWS_DEPS="$deps" -DCMAKE_PREFIX_PATH="$deps" -DCMAKE_INSTALL_PREFIX="$deps" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 &&
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 &&
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -40 "$build.log" >&2; return 1; }
}

cc=x86_64-w64-mingw32-gcc-posix
cxx=x86_64-w64-mingw32-g++-posix
ar=x86_64-w64-mingw32-ar

declare -A version
for pin in "${pins[@]}"; do version[${pin%%=*}]=${pin#*=}; done

echo "build-deps: libpng"
d=$(unpack libpng1.6 "${version[libpng1.6]}")
cmake_build "$d" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF

echo "build-deps: giflib"
d=$(unpack giflib "${version[giflib]}")
(cd "$d" && for f in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
   $cc -O2 -Wall -c "$f.c" -o "$f.o"; done && $ar rcs libgif.a ./*.o)
install -D -m644 "$d/libgif.a" "$deps/lib/libgif.a"
install -D -m644 "$d/gif_lib.h" "$deps/include/gif_lib.h"

echo "build-deps: libwebp"
d=$(unpack libwebp "${version[libwebp]}")
cmake_build "$d" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
  -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
  -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=ON

echo "build-deps: stb"
# Debian builds the implementations into libstb; the picture command uses
# stb_truetype.
d=$(unpack libstb "${version[libstb]}")
mkdir -p "$deps/include/stb"
cp "$d"/stb_*.h "$deps/include/stb/"
printf '#define STB_TRUETYPE_IMPLEMENTATION\n#include "stb_truetype.h"\n' >"$d/stb_truetype.c"
(cd "$d" && $cc -O2 -c stb_truetype.c -o stb_truetype.o && $ar rcs libstb.a stb_truetype.o)
install -D -m644 "$d/libstb.a" "$deps/lib/libstb.a"
cat >"$deps/lib/pkgconfig/stb.pc" <<EOF
prefix=$deps
Name: stb
Description: single-file libraries (stb_truetype)
Version: 0.0
Libs: -L\${prefix}/lib -lstb
Cflags: -I\${prefix}/include/stb
EOF

echo "build-deps: freeglut"
d=$(unpack freeglut "${version[freeglut]}")
cmake_build "$d" -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_BUILD_DEMOS=OFF \
  -DFREEGLUT_REPLACE_GLUT=OFF

echo "build-deps: Dear ImGui"
d=$(unpack imgui "${version[imgui]}")
cmake_build "$here/imgui" -DIMGUI_SOURCE="$d"

echo "build-deps: GoogleTest"
d=$(unpack googletest "${version[googletest]}")
cmake_build "$d" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON

# The libraries are static: what a pkg-config file keeps for static links
# is what every link needs.
for pc in "$deps"/lib/pkgconfig/*.pc; do
  sed -i -e 's/^Libs\.private:/Libs_private:/' -e 's/^Requires\.private:/Requires_private:/' "$pc"
  awk '/^Libs_private:/{sub(/^Libs_private:/,""); extra=extra $0; next}
       /^Requires_private:/{sub(/^Requires_private:/,""); req=req $0; next}
       {lines[++n]=$0}
       END{for(i=1;i<=n;i++){l=lines[i]; if(l ~ /^Libs:/) l=l extra; if(l ~ /^Requires:/){l=l (req!=""?",":"") req; req=""}; print l}
           if(req!="") print "Requires:" req}' "$pc" >"$pc.new"
  mv "$pc.new" "$pc"
done
# Written last: a build cut short is built again.
echo "$wanted" >"$record"
echo "build-deps: done in $deps:"
sed 's/^/  /' "$record"
