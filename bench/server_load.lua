-- wrk script for the service's load benchmark: the request comes from the environment
-- (LUMO_METHOD, LUMO_PATH, LUMO_BODY); the closing line is read by server_load.sh.
wrk.method = os.getenv("LUMO_METHOD") or "GET"
wrk.path = os.getenv("LUMO_PATH") or "/"
local body = os.getenv("LUMO_BODY") or ""
if body ~= "" then
  wrk.body = body
  wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
end

done = function(summary, latency, requests)
  local e = summary.errors
  io.write(string.format("RESULT requests=%d non2xx=%d socket_errors=%d rps=%.0f p50_ms=%.2f p99_ms=%.2f\n",
    summary.requests, e.status, e.connect + e.read + e.write + e.timeout,
    summary.requests / (summary.duration / 1e6),
    latency:percentile(50) / 1000, latency:percentile(99) / 1000))
end
