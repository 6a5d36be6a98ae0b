#!/usr/bin/env bash
# Runs a test with a display: the real one, else a private Xvfb; skips (77) without either.
if [ -n "${DISPLAY:-}" ]; then exec "$@"; fi
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed: skipping the window test"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1024x1024x24" "$@"
