// Runs the wasm check of the engine's HTTP client over fetch in headless Chromium and judges
// each request's outcome. Exit 0 when all hold.
//   NODE_PATH=<folder with playwright-core> node tests/web/run_http_check.mjs build-web/checks
import { spawn } from "node:child_process";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");
const checks = process.argv[2] || "build-web/checks";
const here = dirname(fileURLToPath(import.meta.url));

const failed = (r) => r.ok === false && r.status === 0 && r.body === "";
// What each request must come to, as the desktop's rules say.
const expected = {
  "ok": (r) => r.ok && r.status === 200 && r.body === "hello",
  "post": (r) => r.ok && r.body === "a=1&b=2 fine=ok smuggled=",
  "status404": (r) => r.ok && r.status === 404 && r.body === "nope",
  "declared-big": (r) => failed(r) && r.error === "reply larger than 1000 bytes",
  "streamed-big": (r) => failed(r) && r.error === "reply larger than 100000 bytes",
  "slow": (r) => failed(r) && r.error.startsWith("timed out") && r.ms < 3000,
  "to-file": failed,
  "to-data": failed,
  "to-http": (r) => r.ok && r.status === 200 && r.body === "hello",
  "no-cors": failed,
  "refused": failed,
  "ftp": (r) => failed(r) && r.error === "only http and https URLs",
};

const servers = spawn("python3", [join(here, "http_check_server.py"), checks],
                      { stdio: ["pipe", "pipe", "inherit"] });
const ports = await new Promise((resolve, reject) => {
  servers.stdout.on("data", (d) => {
    const m = /PAGE (\d+) SERVICE (\d+)/.exec(String(d));
    if (m) resolve({ page: m[1], service: m[2] });
  });
  servers.on("exit", () => reject(new Error("check servers did not start")));
});

const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking"],
});
const results = {};
let problems = [];
try {
  const page = await browser.newPage();
  let allDone;
  const finished = new Promise((resolve) => (allDone = resolve));
  page.on("pageerror", (e) => problems.push("page error: " + e.stack));
  page.on("console", (m) => {
    const text = m.text();
    if (text.startsWith("RESULT ")) {
      const r = JSON.parse(text.slice(7));
      if (r.tag in results) problems.push(`${r.tag}: completed twice`);
      results[r.tag] = r;
    }
    if (text.startsWith("ALLDONE ")) allDone(JSON.parse(text.slice(8)));
  });
  await page.goto(`http://127.0.0.1:${ports.page}/index.html?base=` +
                  encodeURIComponent(`http://127.0.0.1:${ports.service}`));
  const end = await Promise.race([finished, page.waitForTimeout(30000).then(() => null)]);
  if (!end) problems.push("not every request completed within 30 s");
  else if (end.pending !== 0) problems.push(`${end.pending} still pending at the end`);
  // Aborted transfers' late browser events must not reach freed memory or a callback.
  await page.waitForTimeout(4500);
  if (await page.evaluate(() => typeof Module._main !== "function")) problems.push("module gone");
} finally {
  await browser.close();
  servers.stdin.end();
  servers.kill();
}

let passed = 0;
if ("dropped" in results) problems.push("dropped: a request cancelled by shutdown completed");
for (const [tag, holds] of Object.entries(expected)) {
  const r = results[tag];
  if (!r) problems.push(`${tag}: never completed`);
  else if (!r.onFrame) problems.push(`${tag}: completed outside the frame`);
  else if (!holds(r)) problems.push(`${tag}: unexpected ${JSON.stringify(r)}`);
  else passed++;
}
for (const p of problems) console.log("FAIL " + p);
console.log(`${passed} passed, ${Object.keys(expected).length - passed} failed`);
process.exit(problems.length ? 1 : 0);
