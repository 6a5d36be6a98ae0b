// The page's packs: a broken, short or stalled pack is tried again and then reported with
// "Try again" (never taken); a screen whose pack is late waits on the game's loading view
// and is built once it arrives; music whose pack is late starts when it comes; stored settings that another tab holds shut are played
// without, saying so; and an installed player on a host that sends max-age=3600 gets a new
// deployment whole at its next start, downloading only the pack that changed.
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { describe, it } = require('node:test');
const h = require('./harness');

const kTitle = 2;
const kStory = 3;

async function withBrowser(options, body) {
  const browser = await h.launch(options);
  try {
    return await body(browser);
  } finally {
    await browser.close();
  }
}

const packOf = (group) => h.manifest().packs.find((p) => p.group === group).name;
const countOf = (hits, name) => hits.filter((n) => n === name).length;

describe('packs', () => {
  it('the title waits for every language\'s texts and the fallback fonts, which its picker may need', () => {
    const m = h.manifest();
    const held = new Set(m.packs.filter((p) => m.screens['screen-' + kTitle].includes(p.name)).flatMap((p) => p.files.map(([f]) => f)));
    const res = process.env.VG_RES_DIR || path.join(h.wwwDir, '../assetgen/res');
    const wanted = [
      ...fs.readdirSync(path.join(res, 'language')).filter((n) => /^language_.*\.xml$/.test(n)).map((n) => '/res/language/' + n),
      ...fs.readdirSync(path.join(res, 'fonts')).map((n) => '/res/fonts/' + n),
    ];
    assert.ok(wanted.length >= 14);
    assert.deepStrictEqual(wanted.filter((f) => !held.has(f)), []);
  });

  const faults = [
    { what: 'garbage in the start pack', group: 'start',
      rules: (name) => ({ replace: (rel) => (rel === name ? Buffer.alloc(fs.statSync(path.join(h.wwwDir, name)).size, 0x41) : null) }) },
    { what: 'the start pack cut short', group: 'start',
      rules: (name) => ({ replace: (rel) => (rel === name ? fs.readFileSync(path.join(h.wwwDir, name)).subarray(0, 1000) : null) }) },
    { what: 'the start pack stalling halfway', group: 'start', query: '&stall-ms=1500',
      rules: (name) => ({ stall: (rel) => rel === name }) },
    { what: 'garbage in the story pack, after the title', group: 'story', title: true,
      rules: (name) => ({ replace: (rel) => (rel === name ? Buffer.alloc(fs.statSync(path.join(h.wwwDir, name)).size, 0x41) : null) }) },
  ];
  for (const fault of faults) {
    it('tries again and then says so: ' + fault.what, { timeout: 120000 }, async () => {
      const name = packOf(fault.group);
      const server = await h.startServer(h.wwwDir, fault.rules(name));
      try {
        await withBrowser({}, async (browser) => {
          const page = await browser.context.newPage();
          await page.goto(server.origin + '/index.html?no-offline=1' + (fault.query || ''));
          if (fault.title) await h.game.scene(page, kTitle);
          await page.waitForSelector('#retry', { state: 'visible', timeout: 90000 });
          assert.match(await page.textContent('#status-text'), /could not load/);
          assert.strictEqual(countOf(server.hits, name), 3, 'three tries of ' + name);
          const state = await page.evaluate(() => ({ frame: vgPage.firstFrameAt, installed: [...vgLoader.installed] }));
          assert.ok(!state.installed.includes(name), 'the broken pack was not taken');
          if (!fault.title) assert.strictEqual(state.frame, 0, 'no frame without the start pack');
        });
      } finally {
        await server.close();
      }
    });
  }

  it('hashes as crypto.subtle does where the page has no secure context', { timeout: 60000 }, async () => {
    // A phone on the LAN opens the page over plain http, where the loader hashes by itself.
    const server = await h.startServer();
    try {
      await withBrowser({}, async (browser) => {
        const page = await browser.context.newPage();
        await page.goto(server.origin + '/index.html?no-offline=1');
        await h.game.scene(page, kTitle);
        const differing = await page.evaluate(async () => {
          const bad = [];
          for (const n of [0, 1, 55, 56, 63, 64, 65, 119, 120, 1000, 65536 + 7, 1 << 20]) {
            const bytes = new Uint8Array(n);
            for (let i = 0; i < n; i++) bytes[i] = (i * 2654435761) >>> 24;
            const want = Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)),
              (v) => v.toString(16).padStart(2, '0')).join('');
            if (vgLoader.sha256Here(bytes) !== want) bad.push(n);
          }
          return bad;
        });
        assert.deepStrictEqual(differing, []);
      });
    } finally {
      await server.close();
    }
  });

  it('a broken pack served once is fetched anew and plays', { timeout: 120000 }, async () => {
    const name = packOf('start');
    let broken = 1;
    const server = await h.startServer(h.wwwDir, {
      replace: (rel) => (rel === name && broken-- > 0 ? Buffer.alloc(fs.statSync(path.join(h.wwwDir, name)).size, 0x41) : null),
    });
    try {
      await withBrowser({}, async (browser) => {
        const page = await browser.context.newPage();
        await page.goto(server.origin + '/index.html?no-offline=1');
        await h.game.scene(page, kTitle);
        assert.strictEqual(countOf(server.hits, name), 2);
        assert.strictEqual(await page.isHidden('#status'), true);
      });
    } finally {
      await server.close();
    }
  });

  it('a screen whose pack is late waits on the loading view, then is built', { timeout: 180000 }, async () => {
    const m = h.manifest();
    const early = new Set(m.packs.filter((p) => p.group === 'start' || p.group === 'title').map((p) => p.name));
    const late = m.screens['screen-' + kStory].filter((n) => !early.has(n));
    assert.ok(late.length > 0, 'the story reads packs of its own');
    let release;
    const released = new Promise((r) => (release = r));
    const server = await h.startServer(h.wwwDir, { hold: (rel) => (late.includes(rel) ? released : null) });
    try {
      await withBrowser({}, async (browser) => {
        const page = await browser.context.newPage();
        await page.goto(server.origin + '/index.html?no-offline=1');
        await h.game.scene(page, kTitle);
        await h.sleep(4500);
        const touch = await h.Touch.on(page);
        await h.game.tapNode(page, touch, 'start');
        await h.sleep(4000);
        const waiting = await h.game.dump(page);
        assert.ok(h.game.find(waiting, 'loading'), 'the loading view shows');
        assert.strictEqual(await page.evaluate((names) => names.some((n) => vgLoader.installed.has(n)), late), false,
          'the held packs have not arrived');
        await page.screenshot({ path: h.shotPath('pack_waiting.png') });
        release();
        await h.waitFor(page, () => {
          const tree = JSON.parse(Module.UTF8ToString(Module._vg_web_dump()));
          const walk = (n, shown) => (shown && n.visible && n.name === 'loading') || (n.children || []).some((c) => walk(c, shown && n.visible));
          return !walk(tree, true);
        }, null, 30000);
        assert.strictEqual(await page.evaluate(() => vgScene), kStory);
        await page.screenshot({ path: h.shotPath('pack_arrived.png') });
        assert.strictEqual(await page.isHidden('#status'), true);
      });
    } finally {
      release();
      await server.close();
    }
  });

  it('the title shows without its music, which starts once its late pack arrives', { timeout: 180000 }, async () => {
    const music = h.manifest().packs.filter((p) => p.group === 'music').map((p) => p.name);
    assert.ok(music.length > 0, 'the music travels in a pack of its own');
    let release;
    const released = new Promise((r) => (release = r));
    const server = await h.startServer(h.wwwDir, { hold: (rel) => (music.includes(rel) ? released : null) });
    // What plays, and what waits for its file: "playing\nwaiting".
    const sound = (page) => page.evaluate(() => Module.UTF8ToString(Module._vg_web_music()).split('\n'));
    try {
      await withBrowser({}, async (browser) => {
        const page = await browser.context.newPage();
        await page.goto(server.origin + '/index.html?no-offline=1');
        await h.game.scene(page, kTitle);
        await h.waitFor(page, () => {
          const walk = (n) => n.visible && (n.name === 'start' || (n.children || []).some(walk));
          return walk(JSON.parse(Module.UTF8ToString(Module._vg_web_dump())));
        }, null, 30000);
        const [playing, waiting] = await sound(page);
        assert.strictEqual(playing, '', 'no music before its file');
        assert.match(waiting, /bg\.mp3$/, 'the title asked for its music');
        release();
        await h.waitFor(page, () => Module.UTF8ToString(Module._vg_web_music()).split('\n')[1] === '', null, 30000);
        assert.deepStrictEqual(await sound(page), [waiting, ''], 'the music it asked for plays');
      });
    } finally {
      release();
      await server.close();
    }
  });

  it('plays on without stored settings that another tab holds shut, and says so', { timeout: 120000 }, async () => {
    const server = await h.startServer();
    try {
      await withBrowser({}, async (browser) => {
        const holder = await browser.context.newPage();
        await holder.goto(server.origin + '/manifest.webmanifest');
        // An older version of the settings database, kept open and deaf to upgrades.
        await holder.evaluate(() => new Promise((resolve, reject) => {
          const open = indexedDB.open('/data', 1);
          open.onsuccess = () => { window.kept = open.result; resolve(); };
          open.onerror = () => reject(open.error);
        }));
        const page = await browser.context.newPage();
        await page.goto(server.origin + '/index.html?no-offline=1');
        await h.game.scene(page, kTitle, 60000);
        assert.strictEqual(await page.isVisible('#note'), true);
        assert.match(await page.textContent('#note'), /will not be kept/);
        assert.strictEqual(await page.evaluate(() => vgPage.storageLost), true);
      });
    } finally {
      await server.close();
    }
  });

  it('an installed player takes a new deployment whole at its next start, from a host with max-age=3600', { timeout: 600000 }, async () => {
    const before = h.manifest();
    // The new deployment: the same build with one file of a late pack changed.
    const changedPack = before.packs.find((p) => p.group === 'screen-12') || before.packs[before.packs.length - 1];
    const changedFile = changedPack.files.find(([f]) => !f.endsWith('.png'))[0];
    const build = path.resolve(h.wwwDir, '..');
    const res = h.scratchDir('res');
    const next = h.scratchDir('www');
    // The resource tree the page was packed from: the native build's, or the web build's own.
    const builtRes = process.env.VG_RES_DIR || path.join(build, 'assetgen/res');
    fs.cpSync(builtRes, res, { recursive: true });
    fs.appendFileSync(path.join(res, changedFile.replace(/^\/res\//, '')), '\n');
    execFileSync('/usr/bin/python3', [path.join(h.repo, 'tools/web-pack.py'),
      '--res', res, '--font', '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',
      '--use', path.join(h.repo, 'host/web/file-use.tsv'), '--code', path.join(build, 'web-code'),
      '--page', path.join(h.repo, 'host/web/page'), '--out', next, '--cache', path.join(build, 'picture-cache')],
    { stdio: ['ignore', 'ignore', 'inherit'] });
    const after = h.manifest(next);
    const newPacks = after.packs.map((p) => p.name).filter((n) => !before.packs.some((p) => p.name === n));
    assert.strictEqual(newPacks.length, 1, 'one pack differs');

    const profile = h.scratchDir('profile');
    const server = await h.startServer(h.wwwDir, { cacheControl: 'max-age=3600' });
    const playing = (page) => page.evaluate(() => document.querySelector('meta[name="vg-build"]').content);
    try {
      await withBrowser({ userDataDir: profile }, async (browser) => {
        const page = await browser.context.newPage();
        await page.goto(server.origin + '/index.html');
        await h.game.scene(page, kTitle);
        // The worker holds this version whole.
        await h.waitForAsync(page, async () => {
          const r = await navigator.serviceWorker.getRegistration();
          return !!(r && r.active && r.active.state === 'activated' && navigator.serviceWorker.controller);
        }, null, 120000);
        assert.strictEqual(await playing(page), before.name);

        server.setRoot(next);
        const from = server.hits.length;
        // The player comes back to the tab: the page looks for a new version.
        await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
        await h.waitForAsync(page, async () => {
          const r = await navigator.serviceWorker.getRegistration();
          return !!(r && r.waiting);
        }, null, 120000);
        // The running game stays the build it started with.
        assert.strictEqual(await playing(page), before.name);
        const fetched = server.hits.slice(from).filter((n) => n.endsWith('.pack'));
        assert.deepStrictEqual(fetched, newPacks, 'only the changed pack is downloaded');
        await page.close();

        const again = await browser.context.newPage();
        await again.goto(server.origin + '/index.html');
        await h.waitFor(again, (want) => {
          const meta = document.querySelector('meta[name="vg-build"]');
          return meta && meta.content === want && window.vgScene === 2;
        }, after.name, 60000);
        const names = await again.evaluate(() => ({
          code: [...document.scripts].map((s) => s.src.split('/').pop()).filter((n) => n.startsWith('vanityglow.')),
          manifest: vgLoader.manifest.code.js.name,
        }));
        assert.deepStrictEqual(names.code, [after.code.js.name], 'the new build\'s code, alone');
        assert.strictEqual(names.manifest, after.code.js.name);
      });
    } finally {
      await server.close();
      for (const dir of [profile, res, next]) fs.rmSync(dir, { recursive: true, force: true });
    }
  });
});
