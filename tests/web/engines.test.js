// The page played by a finger in each browser engine, on a phone's viewport: the game reaches
// its title, a tap on the drawn play button opens the story, and the page sees the kind of
// input that engine can send (touch where the engine takes touches, a mouse in WebKitGTK).
// The screenshots land in build-web/test-shots/ to be looked at.
'use strict';
const assert = require('assert');
const { it, before, after } = require('node:test');
const h = require('./harness');
const { inEachEngine } = require('./engines');
const { decodePng } = require('./png');

const kInput = { chromium: 'touch', firefox: 'touch', webkit: 'mouse' };

/// Distinct colours, coarsely: a blank or single-colour picture has one or two.
function colourCount(picture) {
  const seen = new Set();
  for (let i = 0; i < picture.rgba.length; i += 4 * 7)
    seen.add((picture.rgba[i] >> 4) << 8 | (picture.rgba[i + 1] >> 4) << 4 | picture.rgba[i + 2] >> 4);
  return seen.size;
}

let server;
before(async () => {
  server = await h.startServer();
});
after(async () => {
  await server.close();
});

// The phones and tablets the checks are written for, each turned once.
const kViewports = [
  { width: 390, height: 844, dpr: 3, language: 'de' },
  { width: 844, height: 390, dpr: 3, language: 'fr-FR' },
  { width: 820, height: 1180, dpr: 2, language: 'zh-Hans-CN' },
  { width: 1180, height: 820, dpr: 2, language: 'en-US' },
];

inEachEngine('the devices asked for', (run) => {
  it('opens each viewport at its pixel ratio and language, turns and reloads it', { timeout: 120000 }, async () => {
    const shown = (p) => p.evaluate(() => [innerWidth, innerHeight, devicePixelRatio, navigator.language]);
    for (const v of kViewports) {
      const page = await run.engine.open({ url: 'about:blank', ...v });
      try {
        assert.deepStrictEqual(await shown(page), [v.width, v.height, v.dpr, v.language], JSON.stringify(v));
        await page.resize({ width: v.height, height: v.width });
        assert.deepStrictEqual(await shown(page), [v.height, v.width, v.dpr, v.language], 'turned: ' + JSON.stringify(v));
        assert.deepStrictEqual(page.viewportSize(), { width: v.height, height: v.width });
        // A reload is a new document, at the same size.
        await page.evaluate(() => (window.vgBeforeReload = 1));
        await page.reload();
        assert.deepStrictEqual(await page.evaluate(() => [window.vgBeforeReload || 0, innerWidth]), [0, v.height], 'reloaded');
      } finally {
        await page.close();
      }
    }
  });
});

inEachEngine('a phone\'s finger', (run) => {
  it('reaches the title and taps through to the story', { timeout: 240000 }, async () => {
    const size = { width: 390, height: 844, dpr: 2 };
    const page = await run.engine.open({ url: server.origin + '/index.html?service=http://127.0.0.1:' +
      (await h.closedPort()), ...size, language: 'en-US' });
    try {
      assert.deepStrictEqual(await page.evaluate(() => [innerWidth, innerHeight, devicePixelRatio]),
        [size.width, size.height, size.dpr], 'the viewport asked for');
      await h.game.scene(page, 2, 120000);
      // The title's buttons take presses once they have flown in.
      await h.sleep(4500);
      const shot = decodePng(await page.screenshot(h.shotPath(run.name + '_title.png')));
      assert.deepStrictEqual([shot.width, shot.height], [size.width * size.dpr, size.height * size.dpr]);
      assert.ok(colourCount(shot) > 40, 'the title is drawn, not a blank page');
      await page.evaluate(() => {
        window.vgInputSeen = [];
        for (const type of ['touchstart', 'mousedown'])
          window.addEventListener(type, () => vgInputSeen.push(type.replace(/start|down/, '')), { capture: true });
      });
      await page.tap(await h.game.centreOf(page, 'start'));
      await h.game.scene(page, 3, 20000);
      const seen = await page.evaluate(() => vgInputSeen);
      assert.strictEqual(seen[0], kInput[run.name], 'the first event of the tap: ' + seen.join(', '));
      await h.sleep(1500);
      await page.screenshot(h.shotPath(run.name + '_story.png'));
    } finally {
      await page.close();
    }
  });
});
