// What the browser tests share: a static server for the built page on a free loopback port
// (with switches to break it on purpose), Debian's chromium through playwright-core, and
// helpers to reach the game inside the page. The game's helpers take a playwright page or an
// engine's page (engines/), and a finger with tap and drag (Touch here, or the engine's page).
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const repo = path.resolve(__dirname, '../..');
const wwwDir = process.env.VG_WEB_DIR || path.join(repo, 'build-web/www');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.data': 'application/octet-stream',
  '.script': 'text/plain; charset=utf-8', '.pack': 'application/octet-stream',
};

/// Serves `root` (and /e2e/ from tests/e2e) on 127.0.0.1 at a free port. `rules.refuse(name)`
/// answers 404 for a file; `rules.replace(name)` returns bytes to send instead of it;
/// `rules.hold(name)` returns a promise (or null) the answer waits for; `rules.stall(name)`
/// sends half of the file and then nothing; `rules.cacheControl` replaces "no-cache".
/// `setRoot(folder)` serves another folder from then on (a new deployment).
function startServer(root = wwwDir, rules = {}) {
  const hits = [];
  const server = http.createServer(async (req, res) => {
    const url = new URL(req.url, 'http://x');
    let rel = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
    hits.push(rel);
    const held = rules.hold && rules.hold(rel);
    if (held) await held;
    let base = root;
    if (rel.startsWith('e2e/')) {
      base = path.join(repo, 'tests/e2e');
      rel = rel.slice(4);
    }
    const file = path.resolve(base, rel);
    if (!file.startsWith(path.resolve(base) + path.sep) || (rules.refuse && rules.refuse(rel))) {
      res.writeHead(404).end();
      return;
    }
    let body = rules.replace && rules.replace(rel);
    if (!body) {
      try {
        body = fs.readFileSync(file);
      } catch (e) {
        res.writeHead(404).end();
        return;
      }
    }
    res.writeHead(200, {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': rules.cacheControl || 'no-cache',
    });
    if (rules.stall && rules.stall(rel)) {
      res.write(body.subarray(0, body.length >> 1));
      return;  // and nothing more, until the page gives up
    }
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    const origin = 'http://127.0.0.1:' + server.address().port;
    resolve({
      origin, hits, server,
      setRoot: (folder) => { root = folder; },
      close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    });
  }));
}

/// A port nothing listens on: a service that is down.
function closedPort() {
  return new Promise((resolve) => {
    const s = http.createServer();
    s.listen(0, '127.0.0.1', () => {
      const port = s.address().port;
      s.close(() => resolve(port));
    });
  });
}

async function launch({ gpu = true, userDataDir = null, scale = 1 } = {}) {
  const args = ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required'];
  // Without a GPU this Chromium still offers WebGL through SwiftShader; the fallback run
  // turns WebGL off as well, as a browser without it would be.
  if (!gpu) args.push('--disable-gpu', '--disable-3d-apis');
  const options = { executablePath: process.env.VG_CHROMIUM || '/usr/bin/chromium', args, headless: true };
  if (userDataDir) {
    const context = await chromium.launchPersistentContext(userDataDir, {
      ...options, viewport: { width: 576, height: 768 }, hasTouch: true,
    });
    return { context, close: () => context.close() };
  }
  const browser = await chromium.launch(options);
  const context = await browser.newContext({
    viewport: { width: 576, height: 768 }, hasTouch: true, deviceScaleFactor: scale,
  });
  return { browser, context, close: () => browser.close() };
}

/// The build's manifest in a www folder: code, packs (name, group, bytes, files) and the
/// packs each screen reads from.
function manifest(dir = wwwDir) {
  const name = fs.readdirSync(dir).find((n) => /^build\.[0-9a-f]{16}\.json$/.test(n));
  if (!name) throw new Error('no build manifest in ' + dir);
  return { name, ...JSON.parse(fs.readFileSync(path.join(dir, name), 'utf8')) };
}

function scratchDir(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'vg-web-' + name + '-'));
}

/// For a playwright page and for an engine's page (engines/page.js) alike.
async function waitFor(page, predicate, arg, timeout = 120000) {
  if (page.waitForFunction) await page.waitForFunction(predicate, arg, { timeout, polling: 100 });
  else await page.waitFor(predicate, arg, timeout, 100);
}

/// Like waitFor for a predicate that returns a promise: polled until it resolves truthy.
async function waitForAsync(page, predicate, arg, timeout = 120000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await page.evaluate(predicate, arg)) return;
    if (Date.now() > end) throw new Error('timed out after ' + timeout + ' ms waiting for ' + predicate);
    await sleep(250);
  }
}

const game = {
  /// Waits until the game runs and shows screen `n`.
  async scene(page, n, timeout = 60000) {
    await waitFor(page, (want) => window.vgScene === want, n, timeout);
  },
  async dump(page) {
    return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._vg_web_dump())));
  },
  /// The first visible node matching `wanted`: "name", "name#tag" or "parent/child",
  /// depth first.
  find(tree, wanted) {
    const parts = wanted.split('/');
    const walk = (node, shown, part) => {
      const [name, tag] = parts[part].split('#');
      const visible = shown && node.visible;
      if (visible && node.name === name && (tag === undefined || node.tag === Number(tag))) {
        if (part === parts.length - 1) return node;
        for (const child of node.children || []) {
          const hit = walk(child, true, part + 1);
          if (hit) return hit;
        }
      }
      for (const child of node.children || []) {
        const hit = walk(child, visible, part);
        if (hit) return hit;
      }
      return null;
    };
    return walk(tree, true, 0);
  },
  /// Page (CSS) position of a world point: the page runs at one point per CSS pixel.
  toPage(page, x, y) {
    return { x, y: page.viewportSize().height - y };
  },
  async centreOf(page, name) {
    const node = game.find(await game.dump(page), name);
    if (!node) throw new Error('no visible node ' + name);
    return game.toPage(page, node.box.x + node.box.w / 2, node.box.y + node.box.h / 2);
  },
  async tapNode(page, touch, name) {
    await touch.tap(await game.centreOf(page, name));
  },
  /// From the start of the page through the title and the story to the level map, by touch.
  async toMap(page, touch) {
    await game.scene(page, 2);
    // The title's buttons take presses once they have flown in.
    await sleep(4500);
    await game.tapNode(page, touch, 'start');
    await game.scene(page, 3);
    await sleep(7500);
    // The story shows its next button when it has played; on a busy machine its frames, and
    // so its time, run late.
    await game.shown(page, 'next', 30000);
    await game.tapNode(page, touch, 'next');
    await game.scene(page, 4);
    await sleep(1500);
  },
  /// Until a visible node matches `name` (as find reads it).
  async shown(page, name, timeout) {
    const until = Date.now() + timeout;
    while (!game.find(await game.dump(page), name)) {
      if (Date.now() > until) throw new Error('no visible node ' + name + ' after ' + timeout + ' ms');
      await sleep(250);
    }
  },
};

/// Real touches through the DevTools protocol.
class Touch {
  constructor(cdp) { this.cdp = cdp; }
  static async on(page) { return new Touch(await page.context().newCDPSession(page)); }
  send(type, points) {
    return this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id === undefined ? i : p.id })),
    });
  }
  async tap(at) {
    await this.send('touchStart', [at]);
    await new Promise((r) => setTimeout(r, 80));
    await this.send('touchEnd', []);
  }
  async drag(from, to, ms = 900, steps = 30) {
    await this.send('touchStart', [from]);
    for (let i = 1; i <= steps; i++) {
      const f = i / steps;
      await this.send('touchMove', [{ x: from.x + (to.x - from.x) * f, y: from.y + (to.y - from.y) * f }]);
      await new Promise((r) => setTimeout(r, ms / steps));
    }
    await this.send('touchEnd', []);
  }
}

/// Where tests leave screenshots for a person to look at (build-web/test-shots/).
function shotPath(name) {
  const dir = process.env.VG_WEB_SHOTS || path.join(repo, 'build-web/test-shots');
  fs.mkdirSync(dir, { recursive: true });
  return path.join(dir, name);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

module.exports = { shotPath, repo, wwwDir, manifest, startServer, closedPort, launch, scratchDir, waitFor, waitForAsync, game, Touch, sleep };
