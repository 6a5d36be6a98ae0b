// The page when the network is not kind: a second visit with the network cut plays from the
// service worker's copy; a first visit with the maker's service down plays; a pack that
// cannot be fetched shows a message with a retry that works once the files are back.
'use strict';
const assert = require('assert');
const fs = require('fs');
const { describe, it } = require('node:test');
const h = require('./harness');

const kTitle = 2;

async function withBrowser(options, body) {
  const browser = await h.launch(options);
  try {
    return await body(browser);
  } finally {
    await browser.close();
  }
}

describe('offline and broken networks', () => {
  it('plays a second visit with the network cut', { timeout: 180000 }, async () => {
    const profile = h.scratchDir('profile');
    const server = await h.startServer();
    try {
      await withBrowser({ userDataDir: profile }, async (browser) => {
        const page = await browser.context.newPage();
        await page.goto(server.origin + '/index.html');
        await h.game.scene(page, kTitle);
        // The worker has taken the page and holds every file of this version.
        await h.waitForAsync(page, async () => {
          const registration = await navigator.serviceWorker.ready;
          if (!registration.active || !navigator.serviceWorker.controller) return false;
          const names = await caches.keys();
          if (names.length === 0) return false;
          const kept = (await (await caches.open(names[0])).keys()).map((r) => r.url.split('/').pop());
          const m = vgLoader.manifest;
          return [m.code.js.name, m.code.wasm.name, ...m.packs.map((p) => p.name)].every((n) => kept.includes(n));
        }, null, 60000);
        // Not the twin without vectors, which this browser does not run.
        const keptTwin = await page.evaluate(async () => {
          const cache = await caches.open((await caches.keys())[0]);
          const m = vgLoader.manifest;
          return (await Promise.all([m.plainCode.js.name, m.plainCode.wasm.name].map((n) => cache.match(n)))).some(Boolean);
        });
        assert.strictEqual(keptTwin, false, 'the plain twin is not kept');
      });
      await server.close();
      await withBrowser({ userDataDir: profile }, async (browser) => {
        await browser.context.setOffline(true);
        const page = await browser.context.newPage();
        await page.goto(server.origin + '/index.html');
        await h.game.scene(page, kTitle);
        assert.strictEqual(await page.isHidden('#status'), true, 'no error message');
      });
    } finally {
      await server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });

  it('plays a first visit with the maker\'s service down', { timeout: 120000 }, async () => {
    const server = await h.startServer();
    const down = await h.closedPort();
    try {
      await withBrowser({}, async (browser) => {
        const page = await browser.context.newPage();
        await page.goto(server.origin + '/index.html?service=http://127.0.0.1:' + down);
        await h.game.scene(page, kTitle);
        await h.sleep(4500);
        const touch = await h.Touch.on(page);
        await touch.tap(await h.game.centreOf(page, 'start'));
        await h.game.scene(page, 3);
      });
    } finally {
      await server.close();
    }
  });

  it('says so with a retry when the pack cannot be fetched', { timeout: 120000 }, async () => {
    let refuse = true;
    const start = h.manifest().packs.find((p) => p.group === 'start').name;
    const server = await h.startServer(h.wwwDir, { refuse: (rel) => refuse && rel === start });
    try {
      await withBrowser({}, async (browser) => {
        const page = await browser.context.newPage();
        await page.goto(server.origin + '/index.html?no-offline=1');
        await page.waitForSelector('#retry', { state: 'visible', timeout: 60000 });
        const text = await page.textContent('#status-text');
        assert.match(text, /could not load/);
        await page.screenshot({ path: h.shotPath('cannot_load.png') });
        refuse = false;
        await page.click('#retry');
        await h.game.scene(page, kTitle);
        assert.strictEqual(await page.isHidden('#status'), true);
      });
    } finally {
      await server.close();
    }
  });

  it('names a bad setting in the address instead of loading forever', { timeout: 60000 }, async () => {
    const server = await h.startServer();
    try {
      await withBrowser({}, async (browser) => {
        const page = await browser.context.newPage();
        for (const [query, words] of [['size=10x10abc', /--size/], ['size=99999x5', /--size/]]) {
          await page.goto(server.origin + '/index.html?no-offline=1&' + query);
          await page.waitForSelector('#retry', { state: 'visible', timeout: 30000 });
          assert.match(await page.textContent('#status-text'), words, query);
        }
      });
    } finally {
      await server.close();
    }
  });
});
