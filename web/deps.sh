#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian source packages with
# Debian's emscripten, into PREFIX (static libraries, headers, CMake and
# pkg-config files). Called by scripts/web.sh, which keys PREFIX by the
# packages' versions and a hash of this file.
#   web/deps.sh SRCDIR PREFIX JOBS
# SRCDIR holds one unpacked source tree per package, named after the package.
set -euo pipefail
SRC="$1"
PREFIX="$2"
JOBS="${3:-8}"
BUILD="$PREFIX/../build"
rm -rf "$BUILD"
mkdir -p "$BUILD" "$PREFIX/include" "$PREFIX/lib/pkgconfig"

export CFLAGS="-O2"
export CXXFLAGS="-O2"
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
export PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig"
# emcmake and emconfigure replace PKG_CONFIG_PATH with this one.
export EM_PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig"

log() { echo "web deps: $*"; }
# Upstream version of an unpacked Debian source tree (2.6.3 of 2.6.3+dfsg-1).
version_of() { (cd "$SRC/$1" && dpkg-parsechangelog -S Version) | sed -E 's/^[0-9]+://; s/[+~-].*//'; }

cmake_dep() {  # name, then CMake options
  local name="$1"
  shift
  log "$name"
  emcmake cmake -S "$SRC/$name" -B "$BUILD/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$BUILD/$name.configure.log" 2>&1 ||
    { tail -40 "$BUILD/$name.configure.log"; return 1; }
  cmake --build "$BUILD/$name" -j "$JOBS" >"$BUILD/$name.build.log" 2>&1 || { tail -40 "$BUILD/$name.build.log"; return 1; }
  cmake --install "$BUILD/$name" >"$BUILD/$name.install.log" 2>&1 || { tail -40 "$BUILD/$name.install.log"; return 1; }
}

log zlib
(cd "$SRC/zlib" && emconfigure ./configure --static --prefix="$PREFIX" >"$BUILD/zlib.log" 2>&1 &&
  emmake make -j "$JOBS" libz.a >>"$BUILD/zlib.log" 2>&1 && emmake make install >>"$BUILD/zlib.log" 2>&1) ||
  { tail -40 "$BUILD/zlib.log"; exit 1; }

cmake_dep libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF \
  -DZLIB_ROOT="$PREFIX" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" -DSKIP_INSTALL_PROGRAMS=ON

# Colour emoji are PNG bitmaps inside the font: FreeType needs libpng.
cmake_dep freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" \
  -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$PREFIX/include"

cmake_dep libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF

cmake_dep libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" \
  -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" \
  -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$PREFIX/include"

cmake_dep libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"

# Ogg Vorbis for the music and the sounds, with the decoder the desktop's
# SDL_mixer links (libvorbisfile). libogg's CMake build cannot size its
# integer types under emscripten; its configure script can (any host triplet
# config.sub knows: the compiler is emcc all the same).
log libogg
(cd "$SRC/libogg" && emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$PREFIX" --disable-shared \
  --enable-static >"$BUILD/libogg.log" 2>&1 && emmake make -j "$JOBS" >>"$BUILD/libogg.log" 2>&1 &&
  emmake make install >>"$BUILD/libogg.log" 2>&1) || { tail -40 "$BUILD/libogg.log"; exit 1; }
cmake_dep libvorbis -DOGG_ROOT="$PREFIX" -DBUILD_TESTING=OFF

cmake_dep libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"

cmake_dep nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON

# Only libcrypto: the saves' cipher and Base64.
log openssl
(cd "$SRC/openssl" && ./Configure linux-generic32 no-asm no-shared no-threads no-dso no-engine no-sock no-tests \
  no-ui-console no-afalgeng no-async no-secure-memory --prefix="$PREFIX" --libdir=lib \
  CC=emcc AR=emar RANLIB=emranlib CFLAGS="-O2" >"$BUILD/openssl.log" 2>&1 &&
  make -j "$JOBS" build_generated >>"$BUILD/openssl.log" 2>&1 &&
  make -j "$JOBS" libcrypto.a >>"$BUILD/openssl.log" 2>&1) || { tail -40 "$BUILD/openssl.log"; exit 1; }
mkdir -p "$PREFIX/include/openssl"
cp "$SRC"/openssl/include/openssl/*.h "$PREFIX/include/openssl/"
cp "$SRC/openssl/libcrypto.a" "$PREFIX/lib/"

# The SDL add-ons' CMake builds write no pkg-config files here; the game
# finds them by pkg-config, and a static link needs their private libraries.
write_pc() {  # name, version, requires, private requires, library
  cat >"$PREFIX/lib/pkgconfig/$1.pc" <<PC
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1 for WebAssembly
Version: $2
Requires: $3
Requires.private: $4
Libs: -L\${libdir} -l$5
Cflags: -I\${includedir}/SDL2
PC
}
write_pc SDL2_image "$(version_of libsdl2-image)" sdl2 libpng16 SDL2_image
write_pc SDL2_ttf "$(version_of libsdl2-ttf)" sdl2 freetype2 SDL2_ttf
write_pc SDL2_mixer "$(version_of libsdl2-mixer)" sdl2 "vorbisfile vorbis ogg" SDL2_mixer

rm -rf "$BUILD"
log "done in $PREFIX"
