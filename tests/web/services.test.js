// What a phone gives the game, in the page with real input: the back key (the browser's back
// and Escape) opens the exit popup, the game stops while the tab is hidden, sound wakes with
// the first touch, a saved picture is offered as a download and through the share sheet, and
// a link leaves only past the parental gate, into a new tab, for http, https and mailto.
'use strict';
const assert = require('assert');
const { describe, it, before, after } = require('node:test');
const h = require('./harness');
const { decodePng } = require('./png');

const { game, sleep } = h;

const kPrivacy = 'https://www.brindlefox.example/privacy';

async function shown(page, name) {
  return game.find(await game.dump(page), name) !== null;
}

async function open(browser, server) {
  const page = await browser.context.newPage();
  await page.goto(server.origin + '/index.html?service=http://127.0.0.1:' + (await h.closedPort()));
  return { page, touch: await h.Touch.on(page) };
}

/// Makes the page believe its tab went to the background or came back: headless Chromium
/// keeps every tab "visible", so the page's own visibility state is set and announced.
function setTabHidden(page, hidden) {
  return page.evaluate((hide) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hide ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hide });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

/// The parental gate's four buttons (page coordinates), as the overlay lays them out; what
/// the gate asks comes from Module._vg_web_gate(), as a grown-up reads it off the screen.
function gateButtonCentre(index, width = 576, height = 768) {
  const size = Math.min(width / 5, 110);
  const gap = (width - 4 * size) / 5;
  return { x: gap + index * (size + gap) + size / 2, y: height * 0.55 + size / 2 };
}

describe('the back key, the hidden tab and the first touch', () => {
  let server, browser;
  before(async () => {
    server = await h.startServer();
    browser = await h.launch();
    // Headless Chromium lets every page play sound at once; a phone's browser does not.
    // This makes each new audio context start suspended, as there, until the page wakes it.
    await browser.context.addInitScript(() => {
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        constructor(options) {
          super(options);
          this.suspend();
        }
      };
      window.webkitAudioContext = window.AudioContext;
    });
  });
  after(async () => {
    await browser.close();
    await server.close();
  });

  it('wakes the sound with the first touch, not before', { timeout: 60000 }, async () => {
    const { page, touch } = await open(browser, server);
    await h.waitFor(page, () => window.Module && Module.SDL2 && Module.SDL2.audioContext, null, 30000);
    await sleep(1500);
    const state = () => page.evaluate(() => Module.SDL2.audioContext.state);
    assert.strictEqual(await state(), 'suspended', 'no sound before a gesture');
    await touch.tap({ x: 288, y: 700 });
    await h.waitFor(page, () => Module.SDL2.audioContext.state === 'running', null, 10000);
    await page.close();
  });

  it('stops the game while the tab is hidden and goes on when it is shown', { timeout: 90000 }, async () => {
    const { page } = await open(browser, server);
    // The logo stays 4.5 s of game time; hidden for longer, it must still be there.
    await game.scene(page, 1);
    await setTabHidden(page, true);
    const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(performance.now()))));
    const hiddenAt = await frames();
    await sleep(7000);
    assert.ok((await frames()) - hiddenAt > 6000, 'the page still draws frames while hidden');
    assert.strictEqual(await page.evaluate(() => Module._vg_web_scene()), 1, 'no game time passed while hidden');
    await setTabHidden(page, false);
    await game.scene(page, 2, 15000);
    await page.close();
  });

  it('opens the exit popup with the browser back and with Escape, and stays on the page', { timeout: 90000 }, async () => {
    const { page, touch } = await open(browser, server);
    await game.scene(page, 2);
    await sleep(4500);
    const address = page.url();
    for (const press of [() => page.goBack({ waitUntil: 'commit' }), () => page.keyboard.press('Escape')]) {
      assert.ok(!(await shown(page, 'tuichu/close')), 'no exit popup yet');
      await press();
      await sleep(800);
      assert.ok(await shown(page, 'tuichu/close'), 'the exit popup is open');
      await game.tapNode(page, touch, 'tuichu/close');
      await sleep(800);
      assert.ok(!(await shown(page, 'tuichu/close')), 'the popup closed again');
      assert.strictEqual(page.url(), address, 'still on the game page');
      assert.strictEqual(await page.evaluate(() => Module._vg_web_scene()), 2);
    }
    // A second browser back works as the first: the page keeps its history entry.
    await page.goBack({ waitUntil: 'commit' });
    await sleep(800);
    assert.ok(await shown(page, 'tuichu/close'), 'the exit popup opens again');
    await page.close();
  });
});

describe('pictures and links leaving the game', () => {
  let server, browser, page, touch;
  const tabs = [];
  before(async () => {
    server = await h.startServer();
    browser = await h.launch();
    // The share sheet, where a browser has one: this one records what it was handed.
    await browser.context.addInitScript(() => {
      window.vgShared = [];
      navigator.canShare = (data) => !!(data && data.files && data.files.length);
      navigator.share = async (data) => {
        window.vgShared.push({ title: data.title, files: data.files.map((f) => ({ name: f.name, type: f.type, size: f.size })) });
      };
    });
    // Pages outside the game are answered here instead of the network.
    await browser.context.route('https://www.brindlefox.example/**', (route) =>
      route.fulfill({ status: 200, contentType: 'text/html', body: '<title>outside</title>' }));
    browser.context.on('page', (p) => tabs.push(p));
    ({ page, touch } = await open(browser, server));
  });
  after(async () => {
    await browser.close();
    await server.close();
  });

  it('lets the privacy link leave only past the parental gate, into a new tab', { timeout: 240000 }, async () => {
    await game.scene(page, 2);
    await sleep(4500);
    const before = tabs.length;
    const gate = () => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._vg_web_gate())));
    const tapButton = async (index) => {
      const at = gateButtonCentre(index);
      await touch.send('touchStart', [at]);
      await sleep(120);
      await touch.send('touchEnd', []);
      await sleep(500);
    };
    // A wrong answer closes the gate, and the link opens no gate for a while after it.
    await game.tapNode(page, touch, 'yinsizhengce/link2');
    await sleep(600);
    let shown = await gate();
    assert.match(shown.question, /^\d \+ \d = \?$/, 'a sum of two digits');
    assert.strictEqual(shown.choices.length, 4);
    const sum = (q) => q.split(' ').filter((t) => /^\d+$/.test(t)).reduce((a, t) => a + Number(t), 0);
    await tapButton(shown.choices.findIndex((c) => c !== sum(shown.question)));
    assert.deepStrictEqual(await gate(), {}, 'a wrong answer closes the gate');
    await game.tapNode(page, touch, 'yinsizhengce/link2');
    await sleep(600);
    assert.deepStrictEqual(await gate(), {}, 'no new gate right after a wrong answer');
    assert.strictEqual(tabs.length, before, 'nothing opens before the gate is passed');
    // A grown-up reads each of the two sums and taps its answer once the gate opens again.
    await sleep(30500);
    await game.tapNode(page, touch, 'yinsizhengce/link2');
    await sleep(600);
    for (let k = 0; k < 2; k++) {
      shown = await gate();
      assert.match(shown.question || '', /^\d \+ \d = \?$/, 'sum ' + (k + 1) + ' is shown');
      assert.strictEqual(tabs.length, before, 'nothing opens before the gate is passed');
      await tapButton(shown.choices.indexOf(sum(shown.question)));
    }
    assert.ok(tabs.length > before, 'the gate let the link through');
    const tab = tabs[tabs.length - 1];
    await tab.waitForURL(kPrivacy, { timeout: 10000 });
    assert.strictEqual(await page.evaluate(() => Module._vg_web_scene()), 2, 'the game stays in its own tab');
    assert.deepStrictEqual(await page.evaluate(() => vgPage.opened), [kPrivacy]);
    await tab.close();
  });

  it('opens http, https and mailto links only', { timeout: 30000 }, async () => {
    const cases = [
      ['https://www.brindlefox.example/a', true],
      ['http://www.brindlefox.example/b', true],
      ['mailto:someone@brindlefox.example', true],
      ['javascript:alert(1)', false],
      ['file:///etc/passwd', false],
      ['data:text/html,<b>x</b>', false],
      ['ftp://www.brindlefox.example/c', false],
      ['  https://www.brindlefox.example/d', false],
    ];
    for (const [url, opens] of cases) {
      const had = await page.evaluate(() => vgPage.opened.length);
      const tabsBefore = tabs.length;
      await page.evaluate((u) => vgPage.openLink(u), url);
      await sleep(300);
      const opened = (await page.evaluate(() => vgPage.opened.length)) > had;
      assert.strictEqual(opened, opens, url);
      if (!opens) assert.strictEqual(tabs.length, tabsBefore, url + ' opened no tab');
    }
    const https = tabs.find((t) => t.url() === 'https://www.brindlefox.example/a');
    assert.ok(https, 'the https link has its own tab');
    // A tab in front stops the game's frames behind it.
    for (const t of tabs.splice(0)) if (t !== page) await t.close();
    await page.bringToFront();
  });

  it('offers a saved picture as a download and to the share sheet', { timeout: 150000 }, async () => {
    await page.reload();
    await game.toMap(page, touch);
    await game.tapNode(page, touch, 'btn_set_on');
    await sleep(800);
    await game.tapNode(page, touch, 'btn_save');
    await sleep(1200);
    await game.tapNode(page, touch, 'photo');
    await h.waitFor(page, () => vgPage.pictures.length === 1, null, 10000);
    const offered = await page.evaluate(() => vgPage.pictures[0]);
    assert.ok(await page.isVisible('#picture-download'), 'the download link shows');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#picture-download')]);
    assert.strictEqual(download.suggestedFilename(), offered.name);
    assert.match(offered.name, /^vanityglow-.*\.png$/);
    const bytes = require('fs').readFileSync(await download.path());
    assert.strictEqual(bytes.length, offered.size);
    const picture = decodePng(bytes);
    assert.ok(picture.width > 100 && picture.height > 100, 'a whole picture of the screen');
    assert.ok(await page.isVisible('#picture-share'), 'the share button shows where the browser can share');
    await page.click('#picture-share');
    await h.waitFor(page, () => window.vgShared.length === 1, null, 5000);
    assert.deepStrictEqual(await page.evaluate(() => window.vgShared[0].files),
      [{ name: offered.name, type: 'image/png', size: offered.size }]);
  });
});
