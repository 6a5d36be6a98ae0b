#!/usr/bin/env bash
# Builds the game for the browser into build-web/www/ and serves it on
# http://127.0.0.1:8918/. Installs what it needs first (tools/setup.sh, tools/web-deps.sh).
#   --no-serve     only build
#   --host ADDR    listen on ADDR instead of loopback (e.g. 0.0.0.0 for a phone on the LAN)
#   --port N       another port than 8918
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
serve=1
host=127.0.0.1
port=8918
while [ $# -gt 0 ]; do
  case "$1" in
    --no-serve) serve=0 ;;
    --host) host=${2:?--host needs an address}; shift ;;
    --port) port=${2:?--port needs a number}; shift ;;
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown option $1" >&2; exit 64 ;;
  esac
  shift
done

"$root/tools/setup.sh"
deps=$("$root/tools/web-deps.sh" | tail -1)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
out="$root/build-web"
jobs=${VG_WEB_JOBS:-$(nproc)}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The resource tree comes from the native asset generator.
cmake -S "$root/tools/assetgen" -B "$out/assetgen" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "${launcher[@]}" >/dev/null
cmake --build "$out/assetgen" -j "$jobs" --target assets

emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DVG_WEB_DEPS="$deps" -DVG_RES_DIR="$out/assetgen/res" \
  -DVG_RES_STAMP="$out/assetgen/assetgen.stamp" "${launcher[@]}" >/dev/null
cmake --build "$out" -j "$jobs"

# Twins for the server's gzip (and brotli for the size report).
www="$out/www"
for f in "$www"/*.js "$www"/*.wasm "$www"/*.data "$www"/*.html; do
  [ -f "$f" ] || continue
  gzip -9 -k -f -n "$f"
done
size() { stat -c %s "$1"; }
report() {
  local total_raw=0 total_gz=0 total_br=0 f
  for f in "$@"; do
    local br=0
    command -v brotli >/dev/null && br=$(brotli -c -q 11 "$f" | wc -c)
    printf '  %-22s %10d raw %10d gzip -9 %10d brotli\n' "$(basename "$f")" "$(size "$f")" "$(size "$f.gz")" "$br"
    total_raw=$((total_raw + $(size "$f"))); total_gz=$((total_gz + $(size "$f.gz"))); total_br=$((total_br + br))
  done
  printf '  %-22s %10d raw %10d gzip -9 %10d brotli\n' "together" "$total_raw" "$total_gz" "$total_br"
}
echo "web.sh: built $www"
report "$www/vanityglow.wasm" "$www/vanityglow.js"
report "$www/vanityglow.data"

[ "$serve" -eq 1 ] || exit 0
exec python3 "$root/tools/web-serve.py" "$www" --host "$host" --port "$port"
