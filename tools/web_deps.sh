#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf, SDL2_mixer, FreeType, SQLite,
# Nettle, zlib, nlohmann/json) with emscripten from Debian's own source packages, once, into
# CACHE/prefix (default build/web-deps/prefix); with --tests, GoogleTest too, for the test suite
# under node. A finished library leaves a stamp, so a second run only builds what is missing.
# docs/web.md says why each step is done the way it is.
#   tools/web_deps.sh [--tests] [CACHE]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
with_tests=false
if [ "${1:-}" = --tests ]; then
  with_tests=true
  shift
fi
cache=${1:-$root/build/web-deps}
prefix=$cache/prefix
jobs=${JOBS:-$(nproc)}
mkdir -p "$cache/src" "$cache/out" "$prefix"
cache=$(cd "$cache" && pwd)
prefix=$(cd "$prefix" && pwd)
source "$root/tools/web_env.sh"
# Threads: the game reads its content and opens its sound on worker threads, so every library is
# built for shared memory too (the page is then served cross-origin isolated, docs/web.md).
export CFLAGS="-pthread -O2" CXXFLAGS="-pthread -O2" LDFLAGS="-pthread"

# The source packages, by their Debian names; apt-get source needs a deb-src entry.
sources=(zlib freetype sqlite3 nettle nlohmann-json3 libsdl2 libsdl2-ttf libsdl2-mixer)
if $with_tests; then
  sources+=(googletest)
fi

# apt-get source reads deb-src entries; as root, one is added for the mirror the system already uses.
deb_src=/etc/apt/sources.list.d/tessaro-web-src.sources
if ! apt-get indextargets 2>/dev/null | grep -q 'Created-By: Sources'; then
  if [ "$(id -u)" -eq 0 ]; then
    # The first entry, the main archive (the security archive's sources are not always mirrored).
    sed -n '/^$/q; s/^Types: deb$/Types: deb-src/p; /^URIs:/p; /^Suites:/p; /^Components:/p; /^Signed-By:/p' \
      /etc/apt/sources.list.d/debian.sources >"$deb_src"
    apt-get update -qq
  else
    echo "No deb-src entry: add one for your Debian mirror (docs/web.md), then run make web again" >&2
    exit 1
  fi
fi

fetch() {
  local package=$1
  local dir
  dir=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$package-[0-9]*" | head -n 1)
  if [ -z "$dir" ]; then
    (cd "$cache/src" && apt-get source -qq --download-only "$package" >/dev/null 2>&1 || {
       echo "apt-get source $package failed: add a deb-src entry for your Debian mirror" >&2
       exit 1
     })
    (cd "$cache/src" && dpkg-source -x --skip-patches "$(ls "$package"_*.dsc | head -n 1)" >/dev/null 2>&1 ||
       dpkg-source -x "$(ls "$package"_*.dsc | head -n 1)" >/dev/null)
    dir=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$package-[0-9]*" | head -n 1)
  fi
  echo "$dir"
}

# Runs a library's build once: "built NAME" is true after its stamp is written.
built() { [ -f "$prefix/.$1.done" ]; }
done_with() { touch "$prefix/.$1.done"; echo "built $1 in $(($(date +%s) - $2)) s"; }

cmake_install() {
  local src=$1
  shift
  local out=$cache/out/$(basename "$src")
  emcmake cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$TESSARO_WEB_NODE" "$@" >"$out.log" 2>&1 ||
    { tail -n 30 "$out.log"; exit 1; }
  cmake --build "$out" -j "$jobs" >>"$out.log" 2>&1 || { tail -n 30 "$out.log"; exit 1; }
  cmake --install "$out" >>"$out.log" 2>&1 || { tail -n 30 "$out.log"; exit 1; }
}

for package in "${sources[@]}"; do
  built "$package" || fetch "$package" >/dev/null
done

if ! built zlib; then
  start=$(date +%s)
  # zlib's own configure: Debian's source lacks a folder its CMake build wants.
  src=$(fetch zlib)
  (cd "$src" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
     emmake make -j "$jobs" libz.a >/dev/null && emmake make install >/dev/null)
  done_with zlib "$start"
fi

if ! built freetype; then
  start=$(date +%s)
  # The real zlib, not FreeType's bundled copy, whose symbols clash with it.
  cmake_install "$(fetch freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix"
  done_with freetype "$start"
fi

if ! built sqlite3; then
  start=$(date +%s)
  # The amalgamation is generated natively (it needs tclsh), then compiled with emcc.
  src=$(fetch sqlite3)
  native=$cache/out/sqlite3-native
  mkdir -p "$native"
  (cd "$native" && "$src/configure" >/dev/null && make sqlite3.c >/dev/null)
  emcc $CFLAGS -c "$native/sqlite3.c" -o "$native/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_THREADSAFE=0
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$native/sqlite3.o"
  cp "$native/sqlite3.h" "$native/sqlite3ext.h" "$prefix/include/"
  done_with sqlite3 "$start"
fi

if ! built nettle; then
  start=$(date +%s)
  src=$(fetch nettle)
  # The stamps say the generated files are current, so the build does not try to remake them.
  (cd "$src" && touch stamp-h.in aclocal.m4 configure config.h.in Makefile.in)
  out=$cache/out/nettle
  mkdir -p "$out"
  (cd "$out" && emconfigure "$src/configure" --prefix="$prefix" --disable-shared --disable-public-key \
     --disable-assembler --disable-documentation --disable-openssl \
     --host=wasm32-unknown-emscripten >/dev/null &&
     emmake make -j "$jobs" >"$out/build.log" 2>&1 && emmake make install >>"$out/build.log" 2>&1)
  done_with nettle "$start"
fi

if ! built nlohmann-json3; then
  start=$(date +%s)
  cmake_install "$(fetch nlohmann-json3)" -DJSON_BuildTests=OFF
  done_with nlohmann-json3 "$start"
fi

if ! built libsdl2; then
  start=$(date +%s)
  # Threads are off by default for emscripten; the sound runs on one.
  cmake_install "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON \
    -DSDL_PTHREADS=ON
  done_with libsdl2 "$start"
fi

if ! built libsdl2-ttf; then
  start=$(date +%s)
  cmake_install "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  done_with libsdl2-ttf "$start"
fi

if ! built libsdl2-mixer; then
  start=$(date +%s)
  # The game plays only its own WAV effects: every decoder library is off.
  cmake_install "$(fetch libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  done_with libsdl2-mixer "$start"
fi

if $with_tests && ! built googletest; then
  start=$(date +%s)
  # The suites use GoogleTest alone; its threads' support matches the game's.
  cmake_install "$(fetch googletest)" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF
  done_with googletest "$start"
fi
