// The page on phones and tablets, with real touch: each browser language reaches the title,
// the game gets a window of its layouts' shape at each way up and after a turn, a phone held
// sideways shows the turn picture over the waiting game, the 2D-canvas fallback fills the
// screen with taps landing where it draws, the safe-area insets reach the game, and the page
// shows no ad stand-ins. What is read in the page is a page script (phone.js, evaluate
// calls), so another engine's runner can ask the same; Chromium-only steps are marked.
'use strict';
const assert = require('assert');
const { describe, it, before, after } = require('node:test');
const h = require('./harness');
const { measureInPage } = require('./phone');
const { decodePng } = require('./png');
const { fit } = require('../../host/web/page/gamewindow.js');

const { game, sleep } = h;
const kTitle = 2, kStory = 3;

const kViews = [
  { name: 'phone upright', width: 390, height: 844, scale: 3 },
  { name: 'phone sideways', width: 844, height: 390, scale: 3, turn: true },
  { name: 'tablet upright', width: 820, height: 1180, scale: 2 },
  { name: 'tablet sideways', width: 1180, height: 820, scale: 2 },
];

let server, service;
before(async () => {
  server = await h.startServer();
  service = 'http://127.0.0.1:' + (await h.closedPort());
});
after(() => server.close());

/// A page in its own context: that viewport and pixel ratio, with touch, and the browser's
/// language tags when given.
async function openAt(browser, view, tags) {
  const context = await browser.browser.newContext({
    viewport: { width: view.width, height: view.height }, deviceScaleFactor: view.scale || 1, hasTouch: true,
  });
  if (tags) {
    await context.addInitScript((list) => {
      Object.defineProperty(navigator, 'language', { configurable: true, get: () => list[0] });
      Object.defineProperty(navigator, 'languages', { configurable: true, get: () => list.slice() });
    }, tags);
  }
  const page = await context.newPage();
  return { context, page, touch: await h.Touch.on(page) };
}

const load = (page) => page.goto(server.origin + '/index.html?no-offline=1&service=' + service);
const measure = async (page) => page.evaluate(measureInPage, await game.dump(page));
const hostLog = (page) => page.evaluate(() => {
  try {
    return Module.FS.readFile('/data/host.log', { encoding: 'utf8' });
  } catch (e) {
    return '';
  }
});
const turnShown = (page) => page.evaluate(() => !document.getElementById('turn').hidden);

/// Page position of a node's centre, through where the game is drawn (phone.js).
async function pageCentre(page, name) {
  const m = await measure(page);
  const node = game.find(await game.dump(page), name);
  if (!node) throw new Error('no visible node ' + name);
  const s = m.drawn.w / m.points.w;
  return { x: m.drawn.x + (node.box.x + node.box.w / 2) * s, y: m.drawn.y + (m.points.h - node.box.y - node.box.h / 2) * s, node, s };
}

/// The title's controls a child taps, by picture, in CSS px: the smallest side.
async function smallestControl(page) {
  const m = await measure(page);
  const s = m.drawn.w / m.points.w;
  const tree = await game.dump(page);
  let smallest = null;
  for (const name of ['start', 'app_btn', 'common', 'yinsizhengce/link2', 'pao']) {
    const node = game.find(tree, name);
    if (!node) continue;
    const side = Math.min(node.box.w, node.box.h) * s;
    if (!smallest || side < smallest.side) smallest = { name, side };
  }
  return smallest;
}

/// The title has flown in: its buttons take presses.
async function atTitle(page) {
  await game.scene(page, kTitle, 90000);
  await sleep(4500);
}

describe('browser languages', () => {
  let browser;
  before(async () => { browser = await h.launch(); });
  after(() => browser.close());

  // [tags, what the game is told as language and country]
  const kCases = [
    [['de'], 'de', ''], [['fr', 'fr-CA'], 'fr', 'CA'], [['C'], '', ''], [[''], '', ''],
    [['es-419'], 'es', ''], [['zh-Hans-CN'], 'zh-Hans', 'CN'], [['sr-Latn-RS'], 'sr-Latn', 'RS'], [['en-US'], 'en', 'US'],
  ];
  for (const [tags, language, country] of kCases) {
    it('reaches the title with ' + JSON.stringify(tags), { timeout: 120000 }, async () => {
      const { context, page } = await openAt(browser, { width: 390, height: 844 }, tags);
      try {
        await load(page);
        await game.scene(page, kTitle, 90000);
        assert.strictEqual(await page.isHidden('#status'), true, 'no message over the game');
        assert.ok((await hostLog(page)).includes('getLanguage ()Ljava/lang/String; -> "' + language + '"'), 'the game was told ' + language);
        // The country goes to the maker's service later; the host was handed this one.
        const args = await page.evaluate(() => vgPage.arguments);
        assert.deepStrictEqual(args.filter((a) => a.startsWith('--country')), country ? ['--country=' + country] : []);
        assert.ok(args.every((a) => /^--[a-z-]+(=|$)/.test(a)), 'one word per option: ' + args);
      } finally {
        await context.close();
      }
    });
  }
});

describe('the game window at each way up', () => {
  let browser;
  before(async () => { browser = await h.launch(); });
  after(() => browser.close());

  for (const view of kViews) {
    it('fits the game to the ' + view.name + ' ' + view.width + 'x' + view.height, { timeout: 180000 }, async () => {
      const { context, page, touch } = await openAt(browser, view);
      try {
        await load(page);
        const want = fit(view.width, view.height, {});
        if (view.turn) {
          // The game waits under the turn picture: its logo stays, nothing reaches the title.
          await game.scene(page, 1, 60000);
          await sleep(7000);
          assert.ok(await turnShown(page), 'the turn picture shows');
          assert.strictEqual(await page.evaluate(() => Module._vg_web_scene()), 1, 'the game waits');
          await page.screenshot({ path: h.shotPath('phone_sideways_turn.png') });
          return;
        }
        await atTitle(page);
        assert.ok(!(await turnShown(page)), 'no turn picture');
        const m = await measure(page);
        await page.screenshot({ path: h.shotPath('window_' + view.width + 'x' + view.height + '.png') });
        assert.deepStrictEqual(m.canvas, { x: want.x, y: want.y, w: want.w, h: want.h }, 'the canvas is the game window');
        assert.deepStrictEqual(m.points, { w: want.w, h: want.h }, 'the game has that window in points');
        assert.ok(Math.abs(m.share - (want.w * want.h) / (view.width * view.height)) < 0.01, 'share ' + m.share);
        const smallest = await smallestControl(page);
        console.log('# ' + view.name + ': share ' + m.share.toFixed(3) + ', smallest control picture ' + smallest.name + ' ' + smallest.side.toFixed(1) + ' px');
        // The page draws the device's pixels (WebGL).
        const canvasPixels = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        assert.deepStrictEqual(canvasPixels, [Math.floor(want.w * view.scale), Math.floor(want.h * view.scale)]);
        await touch.tap((await pageCentre(page, 'start')));
        await game.scene(page, kStory, 15000);
      } finally {
        await context.close();
      }
    });
  }

  it('takes a tap a little beside the privacy link, as a fingertip lands', { timeout: 120000 }, async () => {
    const { context, page, touch } = await openAt(browser, kViews[0]);
    try {
      await load(page);
      await atTitle(page);
      const link = await pageCentre(page, 'yinsizhengce/link2');
      const half = (link.node.box.h * link.s) / 2;
      assert.ok(half < 20, 'the words are lower than a fingertip (' + (2 * half).toFixed(1) + ' px)');
      // 20 px below the centre: off the words, inside a 44 px fingertip.
      await touch.tap({ x: link.x, y: link.y + 20 });
      await h.waitFor(page, () => Module.FS.readFile('/data/host.log', { encoding: 'utf8' }).includes('onYinSiZhengCe'), null, 5000);
    } finally {
      await context.close();
    }
  });
});

describe('turning the device mid-play', () => {
  let browser;
  before(async () => { browser = await h.launch(); });
  after(() => browser.close());

  it('gives a tablet\'s game the new window, and taps land on what is drawn', { timeout: 180000 }, async (t) => {
    const { context, page, touch } = await openAt(browser, kViews[2]);
    try {
      await load(page);
      await atTitle(page);
      const upright = await measure(page);
      await page.setViewportSize({ width: 1180, height: 820 });
      await sleep(1500);
      const m = await measure(page);
      await page.screenshot({ path: h.shotPath('tablet_turned.png') });
      const want = fit(1180, 820, {});
      assert.deepStrictEqual(m.canvas, { x: want.x, y: want.y, w: want.w, h: want.h }, 'the canvas moved to the new window');
      if (await page.evaluate(() => typeof Module._vg_resize === 'function')) {
        assert.deepStrictEqual(m.points, { w: want.w, h: want.h }, 'the game re-fitted to the new window');
      } else {
        t.diagnostic('this build cannot re-fit the game yet: it keeps its first window, scaled into the new one');
      }
      console.log('# tablet turned: share ' + upright.share.toFixed(3) + ' upright, ' + m.share.toFixed(3) + ' turned; smallest control ' +
        (await smallestControl(page)).side.toFixed(1) + ' px');
      assert.ok(m.share > 0.45, 'the game uses ' + m.share.toFixed(3) + ' of the screen');
      await touch.tap(await pageCentre(page, 'start'));
      await game.scene(page, kStory, 15000);
    } finally {
      await context.close();
    }
  });

  it('shows the turn picture over the waiting game on a phone turned sideways, and plays on upright', { timeout: 180000 }, async () => {
    const { context, page, touch } = await openAt(browser, kViews[0]);
    try {
      await load(page);
      await atTitle(page);
      const start = await pageCentre(page, 'start');
      await page.setViewportSize({ width: 844, height: 390 });
      await h.waitFor(page, () => !document.getElementById('turn').hidden, null, 5000);
      await page.screenshot({ path: h.shotPath('phone_turned.png') });
      // The picture covers the game: a tap on it starts nothing.
      await touch.tap({ x: 422, y: 195 });
      await sleep(1500);
      assert.strictEqual(await page.evaluate(() => Module._vg_web_scene()), kTitle);
      await page.setViewportSize({ width: 390, height: 844 });
      await h.waitFor(page, () => document.getElementById('turn').hidden, null, 5000);
      await sleep(1000);
      const m = await measure(page);
      console.log('# phone turned back: share ' + m.share.toFixed(3));
      assert.ok(m.share > 0.99, 'the whole screen again, ' + m.share.toFixed(3));
      await touch.tap(start);
      await game.scene(page, kStory, 15000);
    } finally {
      await context.close();
    }
  });
});

/// Distinct colours in a part of a picture, coarsely: a blank area has one or two.
function colours(picture, box) {
  const seen = new Set();
  for (let y = box.top; y < box.bottom; y += 3) {
    for (let x = box.left; x < box.right; x += 3) {
      const i = (y * picture.width + x) * 4;
      seen.add((picture.rgba[i] >> 4) << 8 | (picture.rgba[i + 1] >> 4) << 4 | picture.rgba[i + 2] >> 4);
    }
  }
  return seen.size;
}

describe('the 2D-canvas fallback', () => {
  for (const scale of [2, 3]) {
    it('fills the screen at ' + scale + ' device pixels per CSS pixel, and a tap on the drawn play button plays', { timeout: 180000 }, async () => {
      const browser = await h.launch({ gpu: false });
      try {
        const { page, touch } = await openAt(browser, { width: 390, height: 844, scale });
        await load(page);
        await atTitle(page);
        assert.strictEqual(await page.evaluate(() => vgPage.renderer), 'software');
        const shot = decodePng(await page.screenshot({ path: h.shotPath('canvas2d_dpr' + scale + '.png') }));
        // The bottom-right quarter of the screen (in device pixels) is drawn too.
        const quarter = { left: shot.width >> 1, right: shot.width, top: shot.height >> 1, bottom: shot.height };
        assert.ok(colours(shot, quarter) > 20, 'the lower right of the screen is drawn');
        // The browser scales the frame up: one canvas pixel per CSS pixel.
        assert.deepStrictEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [390, 844]);
        await touch.tap(await pageCentre(page, 'start'));
        await game.scene(page, kStory, 15000);
      } finally {
        await browser.close();
      }
    });
  }
});

describe('the phone around the game', () => {
  let browser;
  before(async () => { browser = await h.launch(); });
  after(() => browser.close());

  it('hands the game all four safe-area insets', { timeout: 120000 }, async () => {
    const { context, page } = await openAt(browser, kViews[0]);
    try {
      // Chromium only: DevTools sets the insets the CSS env() values give. Elsewhere the
      // probe the page reads is given them by a style.
      const cdp = await context.newCDPSession(page);
      const insets = { top: 47, right: 0, bottom: 34, left: 0 };
      try {
        await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
      } catch (e) {
        await page.addInitScript((i) => document.addEventListener('DOMContentLoaded', () => {
          const style = document.createElement('style');
          style.textContent = '#safe-probe{padding:' + i.top + 'px ' + i.right + 'px ' + i.bottom + 'px ' + i.left + 'px!important}';
          document.head.appendChild(style);
        }), insets);
      }
      await load(page);
      await game.scene(page, kTitle, 90000);
      assert.deepStrictEqual(await page.evaluate(() => vgPage.window.current.insets), insets);
      // The game's safe area, x,y,w,h with y up: clear of the home strip and the notch.
      assert.strictEqual(await page.evaluate(() => Module.UTF8ToString(Module._vg_web_safe_area())), '0,34,390,763');
    } finally {
      await context.close();
    }
  });

  it('shows no banner and no interstitial without an ad provider', { timeout: 180000 }, async () => {
    const { context, page, touch } = await openAt(browser, kViews[0]);
    try {
      await load(page);
      await game.toMap(page, touch);
      const log = await hostLog(page);
      assert.ok(log.includes('showBanner ()V'), 'the game asked for its banner');
      assert.ok(!log.includes('callback onBannerSuccess'), 'no banner ever loads');
      assert.strictEqual(game.find(await game.dump(page), 'banner_bg'), null, 'no banner strip');
      await page.screenshot({ path: h.shotPath('phone_map_no_banner.png') });
      await game.tapNode(page, touch, 'level#1');
      await game.scene(page, 5);
      await sleep(6500);
      assert.match(await hostLog(page), /Interstitial \(\)V/, 'the game asked for an interstitial');
      // Nothing covers the level: the first tap reaches the game's own menu.
      await game.tapNode(page, touch, 'btn_set_on');
      await sleep(800);
      assert.ok(game.find(await game.dump(page), 'btn_music_on') || game.find(await game.dump(page), 'btn_music_off'), 'the menu opened');
    } finally {
      await context.close();
    }
  });
});
