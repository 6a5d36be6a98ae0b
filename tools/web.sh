#!/usr/bin/env bash
# Builds the game for the browser into build-web/www/ and serves it on
# http://127.0.0.1:8918/. Installs what it needs first (tools/setup.sh, tools/web-deps.sh).
#   --no-serve     only build
#   --host ADDR    listen on ADDR instead of loopback (e.g. 0.0.0.0 for a phone on the LAN)
#   --port N       another port than 8918
#   --cert FILE --key FILE   serve HTTPS with that certificate (PEM)
#   VG_WEB_NATIVE_BUILD=DIR  take the resource tree from that native build
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
serve=1
host=127.0.0.1
port=8918
tls=()
while [ $# -gt 0 ]; do
  case "$1" in
    --no-serve) serve=0 ;;
    --host) host=${2:?--host needs an address}; shift ;;
    --port) port=${2:?--port needs a number}; shift ;;
    --cert) tls+=(--cert "${2:?--cert needs a file}"); shift ;;
    --key) tls+=(--key "${2:?--key needs a file}"); shift ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown option $1" >&2; exit 64 ;;
  esac
  shift
done

"$root/tools/setup.sh" --web
deps=$("$root/tools/web-deps.sh" | tail -1)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
out="$root/build-web"
jobs=${VG_WEB_JOBS:-$(nproc)}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The resource tree comes from the native asset generator: the tree of a native build when
# VG_WEB_NATIVE_BUILD names one (the web stage reuses the desktop's), else the generator
# built on its own.
native=${VG_WEB_NATIVE_BUILD:-}
if [ -n "$native" ]; then
  cmake --build "$native" -j "$jobs" --target assets
  res_dir=$native/res
  res_stamp=$native/assetgen.stamp
else
  cmake -S "$root/tools/assetgen" -B "$out/assetgen" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "${launcher[@]}" >/dev/null
  cmake --build "$out/assetgen" -j "$jobs" --target assets
  res_dir=$out/assetgen/res
  res_stamp=$out/assetgen/assetgen.stamp
fi

# -O2 for the whole wasm (compile and link): measured against -Os and -O3 with
# bench/web/frames.mjs, it drew the busy scenes on WebGL 15-50 % faster than -Os, as fast as
# -O3, for 26 KB more compressed code than -Os (784 KB against 758 KB, -O3 786 KB).
emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DVG_WEB_DEPS="$deps" -DVG_RES_DIR="$res_dir" \
  -DVG_RES_STAMP="$res_stamp" "${launcher[@]}" >/dev/null
cmake --build "$out" -j "$jobs"

# tools/web-pack.py wrote www/ with its brotli and gzip twins; the sizes as they travel.
www="$out/www"
echo "web.sh: built $www"
python3 - "$www" <<'PY'
import glob, json, os, sys
www = sys.argv[1]
m = json.load(open(glob.glob(os.path.join(www, "build.*.json"))[0]))
small = lambda e: min([e["bytes"]] + list(e["travels"].values()))
code = sum(small(e) for e in m["code"].values())
print(f"  code (wasm + js)       {sum(e['bytes'] for e in m['code'].values()):10d} raw {code:10d} as served")
if "plainCode" in m:
    plain = sum(small(e) for e in m["plainCode"].values())
    print(f"  plain twin (no SIMD)   {sum(e['bytes'] for e in m['plainCode'].values()):10d} raw {plain:10d} as served")
groups = {}
for p in m["packs"]:
    g = groups.setdefault(p["group"], [0, 0, 0])
    g[0] += 1; g[1] += p["bytes"]; g[2] += small(p)
for name, (n, raw, served) in groups.items():
    print(f"  {name + ' (' + str(n) + ' packs)':22s} {raw:10d} raw {served:10d} as served")
PY

[ "$serve" -eq 1 ] || exit 0
exec python3 "$root/tools/web-serve.py" "$www" --host "$host" --port "$port" "${tls[@]}"
