// The page when the network is not kind: a second visit with the network cut plays from the
// service worker's copy; a first visit with the maker's service down plays; a picture broken
// inside the resource pack is skipped; a pack that cannot be fetched shows a message with a
// retry that works once the files are back.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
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

/// Where the pack keeps a file: [start, end) inside vanityglow.data, from the loader's list.
function packedRange(file) {
  const loader = fs.readFileSync(path.join(h.wwwDir, 'vanityglow.js'), 'utf8');
  const match = loader.match(new RegExp('"filename":"' + file.replace(/[.]/g, '\\.') + '","start":(\\d+),"end":(\\d+)'));
  if (!match) throw new Error(file + ' is not in the pack');
  return [Number(match[1]), Number(match[2])];
}

/// A picture file of its own (not a frame of an atlas) that the title shows.
async function titlePicture(page) {
  const loader = fs.readFileSync(path.join(h.wwwDir, 'vanityglow.js'), 'utf8');
  const pictures = [];
  const walk = (node) => {
    if (node.visible && node.picture && loader.includes('"filename":"/res/' + node.picture + '"'))
      pictures.push(node.picture);
    node.children.forEach(walk);
  };
  walk(await h.game.dump(page));
  return pictures[0];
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
        await h.waitFor(page, async () => {
          const registration = await navigator.serviceWorker.ready;
          if (!registration.active || !navigator.serviceWorker.controller) return false;
          const names = await caches.keys();
          if (names.length === 0) return false;
          const cache = await caches.open(names[0]);
          return (await cache.keys()).length >= 8;
        }, null, 60000);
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

  it('skips a picture broken inside the resource pack', { timeout: 120000 }, async () => {
    // Find a picture of the title, then serve a pack in which its bytes are garbage.
    let picture;
    const first = await h.startServer();
    try {
      await withBrowser({}, async (browser) => {
        const page = await browser.context.newPage();
        await page.goto(first.origin + '/index.html?no-offline=1');
        await h.game.scene(page, kTitle);
        await h.sleep(1000);
        picture = await titlePicture(page);
      });
    } finally {
      await first.close();
    }
    assert.ok(picture, 'the title shows a picture');
    const [start, end] = packedRange('/res/' + picture);
    const pack = fs.readFileSync(path.join(h.wwwDir, 'vanityglow.data'));
    pack.fill(0x41, start, end);
    const server = await h.startServer(h.wwwDir, { replace: (rel) => (rel === 'vanityglow.data' ? pack : null) });
    try {
      await withBrowser({}, async (browser) => {
        const page = await browser.context.newPage();
        const errors = [];
        page.on('pageerror', (e) => errors.push(e.message));
        await page.goto(server.origin + '/index.html?no-offline=1');
        await h.game.scene(page, kTitle);
        await h.sleep(4500);
        const touch = await h.Touch.on(page);
        await touch.tap(await h.game.centreOf(page, 'start'));
        await h.game.scene(page, 3);
        assert.deepStrictEqual(errors, []);
      });
    } finally {
      await server.close();
    }
  });

  it('says so with a retry when the pack cannot be fetched', { timeout: 120000 }, async () => {
    let refuse = true;
    const server = await h.startServer(h.wwwDir, { refuse: (rel) => refuse && rel === 'vanityglow.data' });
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
