#!/usr/bin/env bash
# A throwaway PostgreSQL for the service's tests, made once per test run.
#   pg_cluster.sh start STATE   a new cluster in a fresh folder under /tmp, listening only on
#                               a socket in that folder, whose path goes to STATE/socket_dir
#   pg_cluster.sh stop STATE    stops it and removes the folder
# LUMO_PG_FSYNC=on makes it sync its commits to disk like a real deployment (for benchmarks).
# PostgreSQL refuses to run as root, so as root the cluster belongs to, and runs as, nobody.
set -euo pipefail
cmd=${1:?start or stop} state=${2:?state folder}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ ! -x "$bin/initdb" ]; then
  echo "PostgreSQL server programs not found: install Debian's postgresql package" >&2
  exit 1
fi
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}
self=$(readlink -f "$0")
cd /tmp
case $cmd in
start)
  "$self" stop "$state"
  mkdir -p "$state"
  dir=$(mktemp -d /tmp/lumo_pg.XXXXXX)
  [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$dir"
  # No fsync by default: the tests kill service processes, never the database.
  fsync=${LUMO_PG_FSYNC:-off}
  if ! as_owner "$bin/initdb" -D "$dir/data" -U lumo --auth=trust -E UTF8 --no-sync \
      >"$dir/initdb.log" 2>&1; then
    cat "$dir/initdb.log" >&2
    exit 1
  fi
  if ! as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-k $dir -c listen_addresses='' -c fsync=$fsync -c max_connections=300" start >/dev/null; then
    cat "$dir/server.log" >&2
    exit 1
  fi
  echo "$dir" >"$state/socket_dir"
  ;;
stop)
  [ -f "$state/socket_dir" ] || exit 0
  dir=$(cat "$state/socket_dir")
  as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$dir" "$state/socket_dir"
  ;;
*)
  echo "usage: $0 start|stop STATE" >&2
  exit 2
  ;;
esac
