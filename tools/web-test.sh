#!/usr/bin/env bash
# The web host's proof in a real browser: builds the page (tools/web.sh --no-serve) and the
# desktop host it is compared with, installs playwright-core from tests/web's lockfile (no
# browser download: Debian's chromium drives it) and runs the browser tests. Screenshots to
# look at land in build-web/test-shots/.
#   tools/web-test.sh [test file ...]     default: every tests/web/*.test.js
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
start=$(date +%s)
# Every package, npm for playwright-core included, comes from the setup script's lists.
"$root/tools/setup.sh" --web

"$root/tools/web.sh" --no-serve
# The desktop host and its resources, for the scripts the page must replay identically.
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" -j "${VG_WEB_JOBS:-$(nproc)}" --target vanityglow assets

command -v chromium >/dev/null || { echo "web-test.sh: chromium is missing (tools/setup.sh --web)" >&2; exit 1; }
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

files=("$@")
[ ${#files[@]} -gt 0 ] || files=(tests/web/*.test.js)
rm -rf "$root/build-web/test-shots"
status=0
VG_WEB_DIR="$root/build-web/www" VG_DESKTOP_EXE="$root/build/host/desktop/vanityglow" \
  VG_RES_DIR="$root/build/res" node --test --test-concurrency=2 "${files[@]}" || status=$?
echo "web-test.sh: $(( $(date +%s) - start )) s, screenshots in build-web/test-shots/"
exit $status
