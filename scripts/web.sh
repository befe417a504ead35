#!/usr/bin/env bash
# Builds the game for web browsers into build/web/: index.html, the game's
# script and WebAssembly, and the packaged assets (fonts cut down to the
# characters the game shows). The libraries come from Debian source packages,
# built once with Debian's emscripten into a cache outside the clone, keyed by
# their versions:
#   ${STOWLARK_WEB_CACHE:-~/.cache/stowlark-web}
# `scripts/web.sh test` then plays the page in headless Chromium
# (web/test/browser_test.py); screenshots go to build/web/test-run/.
# `scripts/web.sh measure [ROUNDS]` measures the start beside a bare SDL page
# (web/measure_start.py) and the board at rest (web/measure_idle.py).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
JOBS=8
OUT="$ROOT/build/web"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

bash scripts/setup.sh
WEB_PACKAGES=(emscripten node-acorn dpkg-dev python3-fonttools chromium brotli librsvg2-bin)
missing=()
for p in "${WEB_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The machine's Node.js may not be Debian's: emscripten's optimiser finds
# acorn among Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Node 18+ has fetch(), which emscripten 3.1.6's loader then uses on file paths.
NODE_RUN="node;--no-experimental-fetch"

SOURCES=(zlib libpng1.6 freetype libogg libvorbis libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer openssl nlohmann-json3)

# Source package indices: a deb-src entry for the suites the machine installs from.
ensure_deb_src() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then return; fi
  if [ -f /etc/apt/sources.list.d/debian.sources ] && ! grep -q '^Types:.*deb-src' /etc/apt/sources.list.d/debian.sources; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/stowlark-web-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/stowlark-web-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
}
ensure_deb_src

versions_of() { apt-cache showsrc "$1" | awk '/^Version:/ {print $2}' | sort -u; }

if [ -n "${STOWLARK_WEB_CACHE:-}" ]; then
  CACHE="$STOWLARK_WEB_CACHE"
elif [ -n "${XDG_CACHE_HOME:-}" ] || [ -n "${HOME:-}" ]; then
  CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/stowlark-web"
else
  CACHE="/var/cache/stowlark-web"
fi
mkdir -p "$CACHE"
KEY=$( {
  emcc --version | head -1
  sha256sum web/deps.sh | cut -d' ' -f1
  for s in "${SOURCES[@]}"; do echo "$s $(versions_of "$s" | tr '\n' ' ')"; done
} | sha256sum | cut -c1-16)
DEPS="$CACHE/$KEY"
PREFIX="$DEPS/prefix"

build_deps() {
  echo "web: building the libraries into $DEPS"
  local start=$SECONDS
  rm -rf "$DEPS"
  mkdir -p "$DEPS/download" "$DEPS/src"
  for s in "${SOURCES[@]}"; do
    # Newest first; a version the index lists may be gone from the mirror.
    local got=""
    for v in $(versions_of "$s" | sort -r -V); do
      if (cd "$DEPS/download" && apt-get source --download-only -qq "$s=$v" >/dev/null 2>&1); then
        got="$v"
        break
      fi
    done
    [ -n "$got" ] || { echo "web: cannot download the source package $s" >&2; exit 1; }
    local dsc
    dsc=$(ls "$DEPS/download/${s}_${got#*:}.dsc")
    dpkg-source --no-check -x "$dsc" "$DEPS/src/$s" >/dev/null
    echo "$s $got" >>"$DEPS/VERSIONS"
  done
  bash web/deps.sh "$DEPS/src" "$PREFIX" "$JOBS"
  rm -rf "$DEPS/download" "$DEPS/src"
  echo "web: libraries built in $((SECONDS - start)) s"
  touch "$DEPS/complete"
}

(
  flock 9
  [ -f "$DEPS/complete" ] || build_deps
) 9>"$CACHE/lock"

export STOWLARK_WEB_PREFIX="$PREFIX"
export EM_PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig"
emcmake cmake --preset web "-DCMAKE_CROSSCOMPILING_EMULATOR=$NODE_RUN" >/dev/null
cmake --build --preset web -j "$JOBS"

# The page: the game's script and wasm, the page's own files, and the assets
# in two data files: the title screen's, loaded with a progress bar, and the
# rest (web/split_assets.py), laid out under content-hashed names by
# web/package.py.
BIN="$OUT/cmake/bin"
STAGE="$OUT/cmake/web-stage"
rm -rf "$STAGE"
mkdir -p "$STAGE"
cp -r "$BIN/assets" "$STAGE/assets"
# Debian's Python throughout: fontTools is a Debian package, and the PATH may
# hold another Python.
PY=/usr/bin/python3
$PY web/subset_fonts.py "$ROOT" "$BIN/assets/fonts" "$STAGE/assets/fonts"
# What the title screen needs is loaded before the game starts, the rest
# after its first frame.
$PY web/split_assets.py "$STAGE/assets" "$STAGE/rest" "$STAGE/stowlark-rest.data"
$PY /usr/share/emscripten/tools/file_packager.py "$STAGE/stowlark.data" --preload "$STAGE/assets@/assets" \
  --js-output="$STAGE/stowlark-data.js" >/dev/null
cp "$BIN/stowlark.js" "$BIN/stowlark.wasm" "$BIN/page-texts.js" "$STAGE/"
$PY web/package.py web "$STAGE" "$OUT"
$PY web/size_report.py "$OUT"

# The floor the start is measured against (web/measure_start.py): a bare SDL
# page of the same emscripten and SDL, served compressed as the game is.
mkdir -p "$OUT/bare"
emcc -O3 web/bare/bare.c -I"$PREFIX/include/SDL2" "$PREFIX/lib/libSDL2.a" -o "$OUT/bare/bare.js"
cp web/bare/index.html "$OUT/bare/"
for f in "$OUT/bare/bare.js" "$OUT/bare/bare.wasm"; do
  gzip -9 -k -n -f "$f"
  brotli -q 11 -k -f "$f"
done

if [ "${1:-}" = "measure" ]; then
  $PY web/measure_start.py "$OUT" "${2:-3}"
  $PY web/measure_idle.py "$OUT"
fi

if [ "${1:-}" = "test" ]; then
  # Bounded: a hung browser fails the run instead of stalling it.
  timeout 1200 $PY web/test/browser_test.py "$OUT" "$OUT/test-run"
fi
