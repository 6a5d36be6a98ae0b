// Cold and warm visits of the web build beside an earlier build, in headless Chromium:
//  - cold: a fresh profile, the service worker blocked (CDP's throttling does not reach what
//    a worker fetches), the network and CPU throttled through CDP: 4G (9 Mbps down, 60 ms)
//    and slow 4G (1.6 Mbps, 150 ms), CPU 4 x slower; times to visible progress, the first
//    frame and the title, when each pack group arrived, and the frames over 100 ms that came
//    with a pack's arrival;
//  - warm: a second visit of the same profile with the worker, unthrottled.
// Both folders are served by tools/web-serve.py as a static host would (compressed twins).
//   node bench/web/load.mjs [NEW_WWW [OLD_WWW]] [--runs N]
//   (defaults: build-web/www and build-web-base/www, the latter built from the earlier commit)
import { createRequire } from 'node:module';
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const repo = join(here, '../..');
const require = createRequire(join(repo, 'tests/web/harness.js'));
const h = require('./harness.js');
const { chromium } = require('playwright-core');

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 1;
const builds = {
  before: resolve(args[1] || join(repo, 'build-web-base/www')),
  after: resolve(args[0] || join(repo, 'build-web/www')),
};
for (const [k, dir] of Object.entries(builds)) if (!existsSync(dir)) throw new Error(`no ${k} build at ${dir}`);

const networks = {
  '4G': { latency: 60, downloadThroughput: (9e6 / 8), uploadThroughput: (9e6 / 8) },
  'slow 4G': { latency: 150, downloadThroughput: (1.6e6 / 8), uploadThroughput: (0.75e6 / 8) },
};

const freePort = () => new Promise((done) => {
  const s = createServer();
  s.listen(0, '127.0.0.1', () => {
    const port = s.address().port;
    s.close(() => done(port));
  });
});

async function serve(dir) {
  const port = await freePort();
  const child = spawn('python3', [join(repo, 'tools/web-serve.py'), dir, '--port', String(port)], { stdio: ['ignore', 'ignore', 'pipe'] });
  await new Promise((ok, bad) => {
    child.stderr.on('data', (d) => (String(d).includes('Serving') ? ok() : null));
    child.on('exit', (code) => bad(new Error('web-serve.py ended with ' + code)));
  });
  return { origin: `http://127.0.0.1:${port}`, stop: () => child.kill() };
}

// In the page from its first line: when progress first shows, and every frame's time.
const watch = () => {
  window.vgBench = { progressAt: 0, frames: [] };
  const tick = (t) => {
    vgBench.frames.push(t);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  new MutationObserver(() => {
    const bar = document.getElementById('progress');
    const text = document.getElementById('status-text');
    const moving = (bar && !bar.hidden) || (text && /\d/.test(text.textContent));
    if (moving && !vgBench.progressAt) vgBench.progressAt = performance.now();
  }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
};

const kTitle = 2;
const settle = (ms) => new Promise((r) => setTimeout(r, ms));

async function visit(context, origin, throttle, waitForPacks) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (throttle) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...throttle });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  }
  await page.addInitScript(watch);
  await page.goto(origin + '/index.html?service=http://127.0.0.1:9', { waitUntil: 'commit' });
  await page.waitForFunction((t) => window.vgSceneShownAt && window.vgSceneShownAt[t] !== undefined, kTitle, { timeout: 300000, polling: 100 });
  // The title is built when its start button is on stage (the switch shows the loading
  // view first, and waits there for the title's files).
  const builtAt = await page.waitForFunction(() => {
    const walk = (n) => (n.visible && n.name === 'start') || (n.visible && (n.children || []).some(walk));
    return walk(JSON.parse(Module.UTF8ToString(Module._vg_web_dump()))) && performance.now();
  }, null, { timeout: 300000, polling: 200 }).then((handle) => handle.jsonValue());
  if (waitForPacks) {
    // Until every pack a screen reads has arrived (or 90 s): the arrivals of a play-through.
    await page.waitForFunction(() => !window.vgLoader || !vgLoader.manifest ||
      Object.values(vgLoader.manifest.screens).flat().every((n) => vgLoader.installed.has(n)), null, { timeout: 90000, polling: 250 })
      .catch(() => {});
  }
  const at = await page.evaluate((t) => {
    const loader = window.vgLoader;
    const groups = {};
    if (loader && loader.manifest) {
      const groupOf = Object.fromEntries(loader.manifest.packs.map((p) => [p.name, p.group]));
      for (const [time, name] of loader.arrivals) groups[groupOf[name]] = Math.max(groups[groupOf[name]] || 0, time);
    }
    // Frames over 100 ms after the first: all of them, and those a pack was put in place in.
    const long = [];
    let slow = 0;
    const frames = vgBench.frames;
    for (let i = 1; i < frames.length; i++) {
      const gap = frames[i] - frames[i - 1];
      if (gap <= 100 || frames[i - 1] < vgPage.firstFrameAt) continue;
      slow++;
      const near = loader && loader.arrivals.some(([time]) => time >= frames[i - 1] && time <= frames[i]);
      if (near) long.push(Math.round(gap));
    }
    const installMs = loader ? Math.max(0, ...loader.arrivals.map((a) => a[2])) : 0;
    return { progress: vgBench.progressAt, first: vgPage.firstFrameAt, title: window.vgSceneShownAt[t], groups, long,
      slow, installMs, frames: frames.filter((f) => f >= vgPage.firstFrameAt).length };
  }, kTitle);
  if (throttle) await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await page.close();
  return { ...at, built: builtAt };
}

const s = (ms) => (ms ? (ms / 1000).toFixed(2) + ' s' : '  -   ');
const servers = { before: await serve(builds.before), after: await serve(builds.after) };
const browser = await chromium.launch({ executablePath: process.env.VG_CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update', '--no-first-run',
    '--autoplay-policy=no-user-gesture-required'] });
try {
  for (const [net, throttle] of Object.entries(networks)) {
    console.log(`cold visit, ${net}, CPU 4x, service worker blocked:`);
    for (let run = 0; run < runs; run++) {
      for (const which of ['before', 'after']) {
        const context = await browser.newContext({ viewport: { width: 576, height: 768 }, hasTouch: true, serviceWorkers: 'block' });
        const at = await visit(context, servers[which].origin, throttle, which === 'after' && net === '4G');
        await context.close();
        let line = `  ${which.padEnd(6)} progress ${s(at.progress)}  first frame ${s(at.first)}  title switched to ${s(at.title)}, built ${s(at.built)}`;
        if (Object.keys(at.groups).length) {
          line += '\n         packs in place: ' + Object.entries(at.groups).map(([g, t]) => `${g} ${s(t)}`).join(', ');
          line += `\n         frames after the first: ${at.frames}, over 100 ms: ${at.slow}, of those with a pack put in place: ` +
            `${at.long.length ? at.long.join(', ') + ' ms' : 'none'}; longest install ${at.installMs.toFixed(1)} ms`;
        }
        console.log(line);
      }
    }
  }
  console.log('warm visit (second visit of one profile, with the service worker, unthrottled):');
  for (const which of ['before', 'after']) {
    const profile = h.scratchDir('bench-load');
    const context = await chromium.launchPersistentContext(profile, { executablePath: process.env.VG_CHROMIUM || '/usr/bin/chromium',
      headless: true, args: ['--no-sandbox', '--no-first-run'], viewport: { width: 576, height: 768 } });
    await visit(context, servers[which].origin, null, true);
    const probe = await context.newPage();
    await probe.goto(servers[which].origin + '/manifest.webmanifest');
    await probe.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return !!(r && r.active);
    }, null, { timeout: 120000, polling: 500 });
    await probe.close();
    await settle(1000);
    const at = [];
    for (let run = 0; run < Math.max(runs, 3); run++) at.push(await visit(context, servers[which].origin, null, false));
    await context.close();
    const med = (k) => at.map((a) => a[k]).sort((a, b) => a - b)[Math.floor(at.length / 2)];
    console.log(`  ${which.padEnd(6)} first frame ${s(med('first'))}  title switched to ${s(med('title'))}, built ${s(med('built'))}  (median of ${at.length})`);
  }
} finally {
  await browser.close();
  servers.before.stop();
  servers.after.stop();
}
