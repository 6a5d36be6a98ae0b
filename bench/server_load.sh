#!/usr/bin/env bash
# Load benchmark of the maker's service on loopback, with wrk: the app list, an icon and each
# report, at 64 and at 1,000 connections, over SQLite and over PostgreSQL. The service runs
# on two cores (SERVER_CPUS), wrk on others (WRK_CPUS). After each report run the service's
# own counts are checked against wrk's: every report answered 2xx must have been stored.
#   bench/server_load.sh [BUILD_DIR]      (DURATION=10 seconds per run, STORES="sqlite postgresql")
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/server_port.sh
build=${1:-build}
exe=$build/server/lumo_server
[ -x "$exe" ] || { echo "build $exe first" >&2; exit 1; }
command -v wrk >/dev/null || { echo "wrk is missing: ./tools/setup.sh installs it" >&2; exit 1; }
duration=${DURATION:-10}
server_cpus=${SERVER_CPUS:-0,1}
wrk_cpus=${WRK_CPUS:-2-5}
stores=${STORES:-sqlite postgresql}
work=$(mktemp -d "$PWD/$build/server_load.XXXXXX")
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  [ -f "$work/pg/socket_dir" ] && tests/server/pg_cluster.sh stop "$work/pg"
  rm -rf "$work"
}
trap cleanup EXIT
ulimit -n 20000 2>/dev/null || true
# The counts pages need a key; this run makes one of its own.
maker_key=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
(umask 077 && echo "$maker_key" >"$work/maker.key")

start_server() {  # store address
  taskset -c "$server_cpus" "$exe" --port 0 --database "$1" --maker-key-file "$work/maker.key" >"$work/server.out" 2>&1 &
  server_pid=$!
  port=$(server_port "$work/server.out") || exit 1
}

stop_server() {
  kill "$server_pid"
  wait "$server_pid" 2>/dev/null || true
  server_pid=""
}

count() {  # kind
  local reply
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  printf 'GET /stats.json HTTP/1.1\r\nHost: bench\r\nAuthorization: Bearer %s\r\nConnection: close\r\n\r\n' \
    "$maker_key" >&3
  reply=$(cat <&3)
  exec 3<&-
  echo "$reply" | sed -n "s/.*\"$1\":\([0-9]*\).*/\1/p"
}

run() {  # store name kind method path body connections
  local store=$1 name=$2 kind=$3 method=$4 path=$5 body=$6 conns=$7
  local threads=4 before=0 after=0 stored="-"
  [ -n "$kind" ] && before=$(count "$kind")
  local line
  line=$(LUMO_METHOD=$method LUMO_PATH=$path LUMO_BODY=$body taskset -c "$wrk_cpus" \
    wrk -t$threads -c"$conns" -d"${duration}s" --timeout 10s -s bench/server_load.lua \
    "http://127.0.0.1:$port" | grep '^RESULT')
  eval "${line#RESULT }"
  local ok=$((requests - non2xx))
  if [ -n "$kind" ]; then
    sleep 0.5
    after=$(count "$kind")
    stored=$((after - before))
    # wrk stops counting at the deadline while the last requests are still in flight, so up
    # to one per connection may be stored yet not counted by wrk; none may be missing.
    if [ "$stored" -lt "$ok" ]; then stored="$stored LOST $((ok - stored))"; fi
  fi
  printf "| %-10s | %-13s | %5s | %8s | %7s | %7s | %7s | %6s | %s |\n" "$store" "$name" "$conns" \
    "$rps" "$p50_ms" "$p99_ms" "$ok" "$((non2xx + socket_errors))" "$stored"
}

echo "| store      | request       | conns | req/s    | p50 ms  | p99 ms  | 2xx     | errors | stored |"
echo "|------------|---------------|-------|----------|---------|---------|---------|--------|--------|"
for store in $stores; do
  case $store in
  sqlite) address="sqlite:$work/reports.db" ;;
  postgresql)
    LUMO_PG_FSYNC=on tests/server/pg_cluster.sh start "$work/pg"
    address="postgresql:///postgres?host=$(cat "$work/pg/socket_dir")&user=lumo"
    ;;
  esac
  start_server "$address"
  for conns in 64 1000; do
    run "$store" "app list" "" POST /v1/api/appList "id=10&country=en-US&limit=1000" "$conns"
    run "$store" "icon" "" GET /icons/moon_rocket.png "" "$conns"
    run "$store" "check-in" check_in POST /v1/api/checkCode \
      "app_code=V2024001&app_bag=com.brindlefox.VanityGlowParlor" "$conns"
    run "$store" "more games" more_games POST /v1/api/moreClick \
      "country=zh-CN&app_code=V2024001" "$conns"
    run "$store" "rate us" rate_us POST /v1/api/commentClick \
      "country=zh-CN&app_code=V2024001" "$conns"
  done
  stop_server
done
