#!/usr/bin/env bash
# The web host's proof in real browsers: builds the desktop host it is compared with and the
# page (tools/web.sh --no-serve, with the desktop build's resource tree), installs
# playwright-core from tests/web's lockfile (no browser download: Debian's chromium drives
# it) and runs the browser tests. The checks written for every engine run in Chromium,
# WebKitGTK and Firefox ESR (VG_WEB_ENGINES picks fewer). Screenshots to look at land in
# build-web/test-shots/.
#   tools/web-test.sh [test file ...]     default: every tests/web/*.test.js
#   VG_BUILD_DIR   the native build to use (default build, the plain test stage's)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
start=$(date +%s)
# Every package, npm for playwright-core included, comes from the setup script's lists.
"$root/tools/setup.sh" --web

# The desktop host and its resources, for the scripts the page must replay identically; after
# the plain test stage this build is up to date already and the page packs the same tree.
build=${VG_BUILD_DIR:-build}
[ "${build:0:1}" = / ] || build=$root/$build
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "${VG_WEB_JOBS:-$(nproc)}" --target vanityglow assets
VG_WEB_NATIVE_BUILD=$build "$root/tools/web.sh" --no-serve

command -v chromium >/dev/null || { echo "web-test.sh: chromium is missing (tools/setup.sh --web)" >&2; exit 1; }
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

files=("$@")
[ ${#files[@]} -gt 0 ] || files=(tests/web/*.test.js)
rm -rf "$root/build-web/test-shots"
status=0
VG_WEB_DIR="$root/build-web/www" VG_DESKTOP_EXE="$build/host/desktop/vanityglow" \
  VG_RES_DIR="$build/res" node --test --test-concurrency=2 "${files[@]}" || status=$?
echo "web-test.sh: $(( $(date +%s) - start )) s, screenshots in build-web/test-shots/"
exit $status
