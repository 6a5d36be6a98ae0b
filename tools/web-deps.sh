#!/usr/bin/env bash
# Installs emscripten and builds SDL2, SDL2_image, SDL2_mixer, freetype, SDL2_ttf and
# pugixml for wasm from Debian's source packages, as static archives in a cache outside the build
# folder. The cache is keyed by the source versions, the compiler and the build steps, so a
# rebuild reuses it. Says what it does as it goes (on stderr) and prints the prefix of the
# finished libraries on its last line.
#   VG_WEB_CACHE   where the cache lives (default ~/.cache/vanityglow-web)
#   VG_WEB_JOBS    parallel jobs per library (default: the cores this process may use)
set -euo pipefail

cache_root=${VG_WEB_CACHE:-${HOME:-/tmp}/.cache/vanityglow-web}
jobs=${VG_WEB_JOBS:-$(nproc)}
sources=(libsdl2 libsdl2-image libsdl2-mixer freetype libsdl2-ttf pugixml)
here=$(cd "$(dirname "$0")" && pwd)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
started=$(date +%s)
say() { echo "web-deps: [$(($(date +%s) - started)) s] $*" >&2; }

# The packages come from the setup script, which owns every package list.
"$here/setup.sh" --web

# `apt-get source` needs deb-src entries: the same addresses, suites and keys as this
# machine's own binary entries, so it reaches whatever mirror the machine uses.
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
  entries=$(mktemp -d)
  trap 'rm -rf "$entries"' EXIT
  "$here/deb-src-entries.sh" /etc/apt "$entries"
  for f in "$entries"/*; do
    say "adding source package entries beside the binary ones: /etc/apt/sources.list.d/$(basename "$f")"
    $SUDO install -m 644 "$f" /etc/apt/sources.list.d/
  done
  $SUDO apt-get update -qq
fi

src_version() {
  apt-cache showsrc --only-source "$1" | awk '/^Version:/ {print $2; exit}'
}

# Debian's emscripten finds its optimizer's node modules only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcc_version=$(emcc --version 2>/dev/null | head -1)
key_text="$emcc_version"
for s in "${sources[@]}"; do key_text+=" $s=$(src_version "$s")"; done
# The build steps (between the markers below), without their comments and progress lines:
# a changed message must not cost a five-minute rebuild, a changed option must.
steps=$(sed -n '/^# >>> build steps/,/^# <<< build steps/p' "$0" | grep -v -E '^[[:space:]]*(#|say )' || true)
[ -n "$steps" ] || { echo "web-deps: the build steps' markers are missing" >&2; exit 1; }
key_text+=" steps=$(printf '%s' "$steps" | sha256sum | cut -c1-16)"
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
prefix="$cache_root/$key"
# Two builds at once (worktrees, CI) share the cache: one builds, the other waits for it.
mkdir -p "$cache_root"
exec 9>"$cache_root/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
cd "$work"
say "building SDL2, SDL2_image, SDL2_mixer, freetype, SDL2_ttf and pugixml for wasm into $prefix"
say "($key_text); about five minutes on two cores"

# >>> build steps
fetch() {  # unpacks a source package and prints its folder
  local name=$1
  say "fetching and unpacking the source package $name $(src_version "$name")"
  apt-get source -qq --download-only "$name" >/dev/null 2>&1 || apt-get source -qq --download-only "$name" >/dev/null
  local dsc
  dsc=$(ls ./"${name}"_*.dsc | head -1)
  dpkg-source -x --no-check "$dsc" "src-$name" >/dev/null
  echo "$work/src-$name"
}

cmake_lib() {  # source folder, then extra CMake options
  local src=$1
  shift
  say "configuring and building $(basename "$src" | sed 's/^src-//') ($jobs jobs)"
  emcmake cmake -S "$src" -B "$src/build-wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$src/configure.log" 2>&1 ||
    { tail -40 "$src/configure.log" >&2; exit 1; }
  cmake --build "$src/build-wasm" -j "$jobs" >"$src/build.log" 2>&1 || { tail -40 "$src/build.log" >&2; exit 1; }
  cmake --install "$src/build-wasm" >/dev/null
}

sdl=$(fetch libsdl2)
cmake_lib "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_PTHREADS=OFF

img=$(fetch libsdl2-image)
rm -rf "$img/external"/*/  # the bundled third-party trees are not used: stb does PNG and JPEG
cmake_lib "$img" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG_SAVE=ON

mix=$(fetch libsdl2-mixer)
cmake_lib "$mix" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF

ft=$(fetch freetype)
cmake_lib "$ft" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

ttf=$(fetch libsdl2-ttf)
cmake_lib "$ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

xml=$(fetch pugixml)
cmake_lib "$xml" -DPUGIXML_BUILD_TESTS=OFF

# rapidjson is headers only; a copy keeps the wasm build off the host's /usr/include.
cp -r /usr/include/rapidjson "$prefix/include/"

# <<< build steps

printf '%s\n' "$key_text" >"$prefix/.complete"
cd /
rm -rf "$work"
say "done: $prefix"
echo "$prefix"
