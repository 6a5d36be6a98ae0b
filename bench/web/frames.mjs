// The web build against the desktop build on this machine, in one run:
//  - download size of code and resource packs as served (the build manifest's smallest twin);
//  - navigation to the first frame and to the title on loopback (cold profile, then warm);
//  - the frame cost of the busy moments (spraying in skin care, the gift-box burst, the show
//    stage's confetti): the page replays tests/e2e/boy_partner.script in virtual time with a
//    clock on every frame, drawing each one with the software renderer at 576 x 768, and the
//    desktop build runs bench_game_screens' frame benchmarks with the same renderer and size.
//   node bench/web/frames.mjs      (after tools/web.sh --no-serve and a native build)
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const repo = join(here, '../..');
const require = createRequire(join(repo, 'tests/web/harness.js'));
const h = require('./harness.js');

// ---- sizes ----
const www = h.wwwDir;
const kb = (n) => (n / 1024).toFixed(0) + ' KiB';
try {
  const m = h.manifest(www);
  const served = (e) => Math.min(e.bytes, ...Object.values(e.travels));
  const code = served(m.code.wasm) + served(m.code.js);
  const packs = m.packs.reduce((t, p) => t + served(p), 0);
  const start = m.packs.filter((p) => p.group === 'start').reduce((t, p) => t + served(p), 0);
  console.log(`download as served: code (wasm+js) ${kb(code)}, start pack ${kb(start)}, all packs ${kb(packs)} in ${m.packs.length}`);
} catch (e) {
  console.log('download sizes: ' + e.message + ' (a build from before the packs)');
}

// ---- which frames of the script are the busy moments ----
const script = readFileSync(join(repo, 'tests/e2e/boy_partner.script'), 'utf8').split('\n');
const framesOf = (w) => {
  const steps = (s) => Math.max(1, Math.trunc(s * 60 + 0.5));
  switch (w[0]) {
    case 'wait': return Math.trunc(Number(w[1]) * 60 + 0.5);
    case 'tap': case 'tapnode': return 2;
    case 'drag': return steps(Number(w[5])) + 2;
    case 'dragnode': return steps(Number(w[4])) + 2;
    case 'key': case 'host': return 1;
    default: return 0;
  }
};
const startOf = [];
let frame = 0;
for (const line of script) {
  const words = line.split('#')[0].trim().split(/\s+/).filter(Boolean);
  startOf.push(frame);
  if (words.length) frame += framesOf(words);
}
const lineOf = (text, after = 0) => script.findIndex((l, i) => i >= after && l.trim() === text);
const spray = lineOf('dragnode tool1/pentou1 -67 257 1.5');
const burst = lineOf('wait 1.6', lineOf('tapnode hezi2/hezi_guan'));
const confetti = lineOf('tapnode pk');
const windows = {
  spraying: [startOf[spray] + 1, startOf[spray + 1] - 1],
  'gift-box burst': [startOf[burst], startOf[burst + 1]],
  confetti: [startOf[confetti + 1] + 60, startOf[confetti + 1] + 210],
};

// ---- the page ----
const server = await h.startServer();
const browser = await h.launch();
// The same script timed off screen (software renderer) and on the canvas's renderer, where
// each frame's clock waits for WebGL to finish drawing it (a one-pixel read-back).
const timedRun = async (extra) => {
  const tab = await browser.context.newPage();
  await tab.goto(server.origin + '/index.html?script=e2e/boy_partner.script&frametimes=1&service=http://127.0.0.1:9' + extra);
  await tab.waitForFunction(() => window.vgScriptResult, null, { timeout: 600000, polling: 500 });
  const result = await tab.evaluate(() => window.vgScriptResult);
  const renderer = await tab.evaluate(() => window.vgPage && vgPage.renderer);
  await tab.close();
  if (result.exitCode !== 0) throw new Error('the script failed in the page: ' + result.error);
  return { times: result.frameTimes, renderer };
};
const soft = await timedRun('');
const canvas = await timedRun('&renderer=canvas');
await browser.close();
const times = soft.times;
const stats = (list) => {
  const sorted = [...list].sort((a, b) => a - b);
  const mean = list.reduce((a, b) => a + b, 0) / list.length;
  return { mean, p95: sorted[Math.floor(sorted.length * 0.95)], max: sorted[sorted.length - 1] };
};

// ---- loading on loopback: cold (fresh profile) and warm (same profile, cached) ----
const profile = h.scratchDir('bench');
const persistent = await h.launch({ userDataDir: profile });
const visit = async () => {
  const p = await persistent.context.newPage();
  await p.goto(server.origin + '/index.html?service=http://127.0.0.1:9');
  await p.waitForFunction(() => window.vgSceneShownAt && window.vgSceneShownAt[2] !== undefined, null, { timeout: 60000 });
  const at = await p.evaluate(() => ({ first: vgPage.firstFrameAt, title: window.vgSceneShownAt[2] }));
  await p.close();
  return at;
};
const cold = await visit();
await new Promise((r) => setTimeout(r, 3000));  // the worker finishes its copy
const warm = await visit();
await persistent.close();
await server.close();
console.log(`navigation to first frame / title: cold ${cold.first.toFixed(0)} / ${cold.title.toFixed(0)} ms, ` +
            `warm ${warm.first.toFixed(0)} / ${warm.title.toFixed(0)} ms`);

// ---- the desktop build ----
const benchExe = process.env.VG_BENCH_EXE || join(repo, 'build/bench/bench_game_screens');
const native = JSON.parse(execFileSync(benchExe, ['--benchmark_filter=BM_Frame', '--benchmark_format=json'], {
  env: { ...process.env, VG_RES_DIR: process.env.VG_RES_DIR || join(repo, 'build/res'), SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' },
  cwd: repo, stdio: ['ignore', 'pipe', 'inherit'], maxBuffer: 1 << 24,
}).toString());
const nativeMs = (name) => {
  const run = native.benchmarks.find((b) => b.name.startsWith(name));
  if (!run) return NaN;
  return run.ms_per_frame || (run.real_time * ({ ns: 1e-6, us: 1e-3, ms: 1 }[run.time_unit] || 1));
};
const nativeNames = { spraying: 'BM_FrameSkinCareSpraying', 'gift-box burst': 'BM_FrameGiftBoxBurst', confetti: 'BM_FrameShowConfetti' };

console.log('busy frames, software renderer 576 x 768 (ms per frame):');
for (const [name, [from, to]] of Object.entries(windows)) {
  const s = stats(times.slice(from, to));
  console.log(`  ${name.padEnd(15)} page mean ${s.mean.toFixed(2)} p95 ${s.p95.toFixed(2)} max ${s.max.toFixed(2)}` +
              ` (${to - from} frames)   desktop ${nativeMs(nativeNames[name]).toFixed(2)}`);
}
console.log(`busy frames on the canvas's renderer (${canvas.renderer || 'unknown'}), 576 x 768 (ms per frame):`);
for (const [name, [from, to]] of Object.entries(windows)) {
  const s = stats(canvas.times.slice(from, to));
  console.log(`  ${name.padEnd(15)} page mean ${s.mean.toFixed(2)} p95 ${s.p95.toFixed(2)} max ${s.max.toFixed(2)}`);
}
