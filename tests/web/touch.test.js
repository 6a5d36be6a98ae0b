// The game in the page played with real touch events (the DevTools protocol's
// Input.dispatchTouchEvent), as a phone sends them: through the title and the story to the
// map, the sound switched off, a drag that paints the face while a second finger is
// ignored, a locked item opened through the maker's card where a rewarded video would be,
// and the sound switch still off after a reload.
'use strict';
const assert = require('assert');
const { describe, it, before, after } = require('node:test');
const h = require('./harness');
const { decodePng } = require('./png');

const { game, sleep } = h;

const tapNode = (page, touch, name) => game.tapNode(page, touch, name);
const toMap = (page, touch) => game.toMap(page, touch);

const hostLog = (page) => page.evaluate(() => Module.FS.readFile('/data/host.log', { encoding: 'utf8' }));
const interstitials = async (page) => (await hostLog(page)).split('Interstitial ()V').length - 1;

/// Enters a level from the map. The game asks for an interstitial on the way; the page has
/// no ad provider, so nothing comes between the child and the level.
async function enterLevel(page, touch, level, scene) {
  const shown = await interstitials(page);
  await tapNode(page, touch, level);
  await game.scene(page, scene);
  await sleep(6500);
  assert.ok((await interstitials(page)) > shown, 'the game asked for its interstitial');
}

/// The centre of the topmost visible lock inside the page (lists keep others off screen).
async function lockOnScreen(page) {
  const hits = [];
  const walk = (node, shown) => {
    const visible = shown && node.visible;
    if (visible && node.name === 'lock_ad_buy') {
      const at = game.toPage(page, node.box.x + node.box.w / 2, node.box.y + node.box.h / 2);
      if (at.x > 0 && at.x < 576 && at.y > 0 && at.y < 768) hits.push(at);
    }
    for (const child of node.children) walk(child, visible);
  };
  walk(await game.dump(page), true);
  assert.ok(hits.length, 'a lock on the screen');
  return hits[hits.length - 1];
}

async function visibleNamed(page, name) {
  const tree = await game.dump(page);
  let count = 0;
  const walk = (node, shown) => {
    const visible = shown && node.visible;
    if (visible && node.name === name) count++;
    for (const child of node.children) walk(child, visible);
  };
  walk(tree, true);
  return count;
}

/// Pixels that changed inside a box (page coordinates) between two page screenshots.
function changedIn(before, after, box) {
  let count = 0;
  for (let y = box.top; y < box.bottom; y++) {
    for (let x = box.left; x < box.right; x++) {
      const i = (y * before.width + x) * 4;
      const d = Math.abs(before.rgba[i] - after.rgba[i]) + Math.abs(before.rgba[i + 1] - after.rgba[i + 1]) +
        Math.abs(before.rgba[i + 2] - after.rgba[i + 2]);
      if (d > 30) count++;
    }
  }
  return count;
}

describe('touch in the page', () => {
  let server, browser, page, touch;
  before(async () => {
    server = await h.startServer();
    browser = await h.launch();
    page = await browser.context.newPage();
    await page.goto(server.origin + '/index.html?service=http://127.0.0.1:' + (await h.closedPort()));
    touch = await h.Touch.on(page);
  });
  after(async () => {
    await browser.close();
    await server.close();
  });

  it('taps through the title and the story to the map, and turns the sound off', { timeout: 120000 }, async () => {
    await toMap(page, touch);
    await tapNode(page, touch, 'btn_set_on');
    await sleep(800);
    await tapNode(page, touch, 'btn_music_on');
    await sleep(600);
    assert.strictEqual(await visibleNamed(page, 'btn_music_off'), 1, 'the switch shows sound off');
    // The stored settings reach IndexedDB without waiting for the page to close.
    await h.waitFor(page, () => vgPage.syncs > 0, null, 10000);
    await touch.tap({ x: 384, y: 768 - 300 });
    await sleep(800);
  });

  it('paints the face with a drag while a second finger is ignored', { timeout: 120000 }, async () => {
    await enterLevel(page, touch, 'level#1', 5);
    const tree = await game.dump(page);
    const tool = game.find(tree, 'tool1/ximiannai');
    assert.ok(tool, 'the cleanser is on the screen');
    const from = game.toPage(page, tool.box.x + tool.box.w / 2, tool.box.y + tool.box.h / 2);
    const to = { x: from.x + 85, y: from.y - 297 };
    const map = await game.centreOf(page, 'btn_set_on');
    const menuBefore = await visibleNamed(page, 'btn_music_off');
    const beforePng = await page.screenshot({ path: h.shotPath('skincare_before.png') });
    const before = decodePng(beforePng);
    // The painting finger goes down first; a second finger lands on the settings button
    // and lifts again while the first is still dragging.
    await touch.send('touchStart', [{ ...from, id: 1 }]);
    for (let i = 1; i <= 90; i++) {
      // Up to the cheek, then rubbing to and fro across it.
      const f = Math.min(i / 30, 1);
      const rub = i > 30 ? Math.sin((i - 30) / 4) * 60 : 0;
      const at = { x: from.x + (to.x - from.x) * f + rub, y: from.y + (to.y - from.y) * f, id: 1 };
      if (i === 40) await touch.send('touchStart', [at, { ...map, id: 2 }]);
      else if (i > 40 && i < 44) await touch.send('touchMove', [at, { ...map, id: 2 }]);
      else await touch.send('touchMove', [at]);
      await sleep(40);
    }
    await touch.send('touchEnd', []);
    await sleep(600);
    const after = decodePng(await page.screenshot({ path: h.shotPath('skincare_painted.png') }));
    const face = { left: Math.round(to.x - 90), right: Math.round(to.x + 90), top: Math.round(to.y + 20), bottom: Math.round(to.y + 80) };
    assert.ok(changedIn(before, after, face) > 500, 'foam lies on the cheek');
    assert.strictEqual(await page.evaluate(() => Module._vg_web_scene()), 5, 'still on skin care');
    assert.strictEqual(await visibleNamed(page, 'btn_music_off'), menuBefore,
      'the second finger on the settings button opened nothing');
  });

  it('opens a locked item through the card that stands for a rewarded video', { timeout: 150000 }, async () => {
    await tapNode(page, touch, 'btn_set_on');
    await sleep(800);
    await tapNode(page, touch, 'btn_map');
    await game.scene(page, 4);
    await sleep(4000);
    await enterLevel(page, touch, 'level#2', 6);
    // The tool list scrolls to the locked colours.
    for (let i = 0; i < 4; i++) {
      await touch.drag({ x: 540, y: 758 }, { x: 300, y: 758 }, 300, 12);
      await sleep(800);
    }
    // The lipstick on the lips; its colours come up, some of them locked.
    const lipstick = game.find(await game.dump(page), 'tool5/kouhong');
    assert.ok(lipstick, 'the lipstick is in the list');
    const at = game.toPage(page, lipstick.box.x + lipstick.box.w / 2, lipstick.box.y + lipstick.box.h / 2);
    await touch.drag(at, { x: at.x - 33, y: at.y - 203 }, 1200, 40);
    await sleep(1000);
    await page.screenshot({ path: h.shotPath('makeup_locked.png') });
    const locks = await visibleNamed(page, 'lock_ad_buy');
    assert.ok(locks > 0, 'a locked item shows');
    // No video is ready at first: the game says so and asks the host for one; the overlay
    // has it 1.5 s later, and the second tap plays it.
    const lock = await lockOnScreen(page);
    await touch.tap(lock);
    await h.waitFor(page, () => Module.FS.readFile('/data/host.log', { encoding: 'utf8' })
      .includes('callback onRewardVideoSuccess'), null, 10000);
    await sleep(500);
    await touch.tap({ x: 288, y: 458 });  // the notice's OK
    await sleep(800);
    await touch.tap(lock);
    // Instead of a video the maker's own card shows; its close button comes after three
    // seconds (top right of the card), and closing it counts as watched.
    await h.waitFor(page, () => Module.FS.readFile('/data/host.log', { encoding: 'utf8' }).includes('house card'), null, 5000);
    const close = { x: 576 * 0.92 - 28, y: 768 * 0.18 };
    await touch.tap(close);
    await sleep(800);
    assert.ok(!(await hostLog(page)).includes('callback onRewardVideoCloseComplete'), 'not closable at once');
    await sleep(2800);
    await page.screenshot({ path: h.shotPath('makeup_house_card.png') });
    await touch.tap(close);
    await h.waitFor(page, () => Module.FS.readFile('/data/host.log', { encoding: 'utf8' })
      .includes('callback onRewardVideoCloseComplete'), null, 5000);
    await page.screenshot({ path: h.shotPath('makeup_unlocked.png') });
    await sleep(1200);
    assert.strictEqual(await visibleNamed(page, 'lock_ad_buy'), locks - 1, 'the item is open');
  });

  it('keeps the sound switch off after a reload', { timeout: 120000 }, async () => {
    await page.reload();
    await toMap(page, touch);
    await tapNode(page, touch, 'btn_set_on');
    await sleep(800);
    assert.strictEqual(await visibleNamed(page, 'btn_music_off'), 1, 'still off');
    assert.strictEqual(await visibleNamed(page, 'btn_music_on'), 0);
  });
});
