# Sourced by the service benchmarks: the port a service started with --port 0 announced in
# its output file, or its output and exit 1 when it never did (within 10 s).
server_port() {  # output file
  local found
  for _ in $(seq 100); do
    found=$(sed -n 's/^listening on http:\/\/127.0.0.1:\([0-9]*\)$/\1/p' "$1")
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  echo "service did not start" >&2
  cat "$1" >&2
  return 1
}
