#!/usr/bin/env bash
# Installs what is missing, builds, starts the maker's reference service in the background
# and runs the game: in a window when there is a display, else the headless demo script.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
build=${VG_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$(nproc)"
port=${VG_SERVICE_PORT:-8917}
data=${XDG_DATA_HOME:-$HOME/.local/share}/VanityGlowParlor
mkdir -p "$data"
server_pid=""
if [ -x "$build/server/lumo_server" ]; then
  "$build/server/lumo_server" --port "$port" --db "$data/service.db" >"$data/service.log" 2>&1 &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
  # Its log is a file: a service that cannot start must still be seen here.
  for _ in $(seq 50); do
    grep -q '^listening on' "$data/service.log" 2>/dev/null && break
    if ! kill -0 "$server_pid" 2>/dev/null; then
      echo "run.sh: the reference service did not start ($data/service.log):" >&2
      sed 's/^/  /' "$data/service.log" >&2
      echo "run.sh: the game plays on without it" >&2
      server_pid=""
      break
    fi
    sleep 0.1
  done
fi
export VG_SERVICE_URL=${VG_SERVICE_URL:-http://127.0.0.1:$port}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$build/host/desktop/vanityglow" "$@"
else
  out=${VG_DEMO_OUT:-$PWD/demo-out}
  mkdir -p "$out"
  "$build/host/desktop/vanityglow" --headless --script host/desktop/demo.script --out "$out" \
    --data-dir "$out/data" "$@"
fi
