#!/usr/bin/env bash
# The maker's service over a PostgreSQL that stops answering (its server processes stopped
# with SIGSTOP, so TCP stays up), then over one with many stored reports:
#   - while stopped: app list, icon, counts and report answer times, and how long SIGTERM takes
#   - whether the report answered during the stop was stored once PostgreSQL resumed
#   - with ROWS reports stored (default 3,000,000): one counts read, the app list alone and
#     with eight clients reading the counts in a loop, and one client's stored reports a second
#   bench/server_stall.sh [BUILD_DIR]      (ROWS=3000000; needs curl, psql and python3)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/server_port.sh
build=${1:-build}
exe=$build/server/lumo_server
[ -x "$exe" ] || { echo "build $exe first" >&2; exit 1; }
rows=${ROWS:-3000000}
work=$(mktemp -d "$PWD/$build/server_stall.XXXXXX")
server_pid="" stopped=""
cleanup() {
  set +e
  [ -n "$stopped" ] && kill -CONT $stopped 2>/dev/null
  [ -n "$server_pid" ] && kill -9 "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  [ -f "$work/pg/socket_dir" ] && tests/server/pg_cluster.sh stop "$work/pg"
  rm -rf "$work"
}
trap cleanup EXIT
key=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
(umask 077 && echo "$key" >"$work/maker.key")

tests/server/pg_cluster.sh start "$work/pg"
sock=$(cat "$work/pg/socket_dir")
sql() { psql -q -h "$sock" -U lumo -d postgres -Atc "$1"; }

start_server() {
  "$exe" --port 0 --threads 2 --database "postgresql:///postgres?host=$sock&user=lumo" \
    --maker-key-file "$work/maker.key" >"$work/server.out" 2>&1 &
  server_pid=$!
  port=$(server_port "$work/server.out") || exit 1
}
timed() {  # label, curl arguments...
  local label=$1
  shift
  curl -s -o /dev/null -m 20 -w "$label: %{http_code} in %{time_total} s\n" "$@" || true
}

echo "== PostgreSQL stopped"
start_server
url=http://127.0.0.1:$port
timed "report before" -d 'app_code=V1000000&app_bag=com.a.b' "$url/v1/api/checkCode"
timed "counts before" -H "Authorization: Bearer $key" "$url/stats.json"
stopped="$(sql "SELECT pid FROM pg_stat_activity WHERE backend_type = 'client backend'
  AND pid <> pg_backend_pid()" | tr '\n' ' ') $(head -1 "$sock/data/postmaster.pid")"
kill -STOP $stopped
for i in 1 2 3 4; do
  timed "counts $i" -H "Authorization: Bearer $key" "$url/stats.json" &
done
sleep 0.3
timed "app list" -d 'id=10&country=en-US&limit=1000' "$url/v1/api/appList"
timed "icon" "$url/icons/moon_rocket.png"
timed "report" -d 'app_code=V7777777&app_bag=com.a.b' "$url/v1/api/checkCode"
wait $(jobs -p | grep -v "^$server_pid$") 2>/dev/null || true
start=$(date +%s.%N)
kill -TERM "$server_pid"
for _ in $(seq 300); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$server_pid" 2>/dev/null; then
  echo "SIGTERM: still running after 15 s"
else
  echo "SIGTERM: ended in $(echo "$(date +%s.%N) - $start" | bc) s"
fi
kill -9 "$server_pid" 2>/dev/null || true
wait "$server_pid" 2>/dev/null || true
server_pid=""
kill -CONT $stopped
stopped=""
sleep 2
echo "report answered while stopped, rows stored: $(sql "SELECT count(*) FROM reports WHERE app_code = 'V7777777'")"

echo "== $rows reports stored"
sql "DROP TABLE IF EXISTS reports, report_counts"
sql "CREATE TABLE reports (id BIGSERIAL PRIMARY KEY, time TIMESTAMPTZ NOT NULL DEFAULT now(),
  kind TEXT NOT NULL, country TEXT, app_code TEXT, app_bag TEXT);
  INSERT INTO reports (kind, country, app_code) SELECT
  (ARRAY['check_in','more_games','rate_us'])[1 + g % 3], 'RU', 'V2024001'
  FROM generate_series(1, $rows) g;
  CREATE INDEX reports_by_kind ON reports(kind)"
sql "VACUUM ANALYZE reports"
start_server
python3 - "$port" "$key" <<'PY'
import http.client, statistics, sys, threading, time
port, key = int(sys.argv[1]), sys.argv[2]
auth = {"Authorization": "Bearer " + key}
form = {"Content-Type": "application/x-www-form-urlencoded"}
def call(conn, method, path, body=None, headers={}):
    start = time.perf_counter()
    conn.request(method, path, body=body, headers=headers)
    reply = conn.getresponse()
    reply.read()
    return time.perf_counter() - start, reply.status
def app_list(times):
    conn = http.client.HTTPConnection("127.0.0.1", port)
    return [call(conn, "POST", "/v1/api/appList", "id=10&country=en-US&limit=1000", form)[0]
            for _ in range(times)]
conn = http.client.HTTPConnection("127.0.0.1", port)
print("counts read: median %.2f ms" % (1000 * statistics.median(
    call(conn, "GET", "/stats.json", headers=auth)[0] for _ in range(20))))
print("app list alone: median %.2f ms" % (1000 * statistics.median(app_list(50))))
stop = False
def read_counts():
    conn = http.client.HTTPConnection("127.0.0.1", port)
    while not stop:
        call(conn, "GET", "/stats.json", headers=auth)
readers = [threading.Thread(target=read_counts) for _ in range(8)]
for reader in readers:
    reader.start()
time.sleep(1)
times = app_list(50)
print("app list beside 8 counts loops: median %.2f ms, max %.2f ms" %
      (1000 * statistics.median(times), 1000 * max(times)))
start, stored = time.perf_counter(), 0
while time.perf_counter() - start < 3:
    stored += call(conn, "POST", "/v1/api/checkCode", "app_code=V2024001&app_bag=com.a.b",
                   form)[1] == 200
print("one client's reports stored beside them: %.0f/s" % (stored / 3))
stop = True
for reader in readers:
    reader.join()
PY
