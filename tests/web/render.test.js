// The title drawn through WebGL and, with the GPU off, through SDL's software renderer on a
// 2D canvas. Both screenshots land in build-web/test-shots/ to be looked at; the test checks
// the renderer SDL chose and that the title's picture is really on the canvas.
'use strict';
const assert = require('assert');
const { describe, it } = require('node:test');
const h = require('./harness');
const { decodePng } = require('./png');
const { measureInPage } = require('./phone');

/// Distinct colours in a picture, coarsely: a blank or single-colour canvas has one or two.
function colourCount(picture) {
  const seen = new Set();
  for (let i = 0; i < picture.rgba.length; i += 4 * 7)
    seen.add((picture.rgba[i] >> 4) << 8 | (picture.rgba[i + 1] >> 4) << 4 | picture.rgba[i + 2] >> 4);
  return seen.size;
}

const runs = [
  { name: 'WebGL', gpu: true, renderer: 'opengles2', shot: 'title_webgl.png' },
  { name: 'the 2D-canvas fallback', gpu: false, renderer: 'software', shot: 'title_canvas2d.png' },
];

describe('the title on both renderers', () => {
  for (const run of runs) {
    it('draws the title through ' + run.name, { timeout: 120000 }, async () => {
      const server = await h.startServer();
      const browser = await h.launch({ gpu: run.gpu });
      try {
        const page = await browser.context.newPage();
        await page.goto(server.origin + '/index.html?service=http://127.0.0.1:' + (await h.closedPort()));
        await h.game.scene(page, 2);
        await h.sleep(4500);
        assert.strictEqual(await page.evaluate(() => vgPage.renderer), run.renderer);
        const shot = decodePng(await page.screenshot({ path: h.shotPath(run.shot) }));
        assert.ok(colourCount(shot) > 40, 'the title is drawn, not a blank canvas');
        const tree = await h.game.dump(page);
        assert.ok(h.game.find(tree, 'start'), 'the start button is on the title');
      } finally {
        await browser.close();
        await server.close();
      }
    });
  }

  it('keeps a phone\'s pixels and plays on after a rotation', { timeout: 120000 }, async () => {
    const server = await h.startServer();
    const browser = await h.launch({ scale: 2 });
    try {
      const page = await browser.context.newPage();
      await page.goto(server.origin + '/index.html?service=http://127.0.0.1:' + (await h.closedPort()));
      await h.game.scene(page, 2);
      const canvas = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      assert.deepStrictEqual(await canvas(), [1152, 1536], 'two device pixels per CSS pixel');
      // Turned to landscape: the canvas becomes the game's window, 3 : 4 in the middle, at
      // the device's pixels.
      await page.setViewportSize({ width: 768, height: 576 });
      await h.sleep(4500);
      assert.deepStrictEqual(await canvas(), [864, 1152]);
      await page.screenshot({ path: h.shotPath('title_rotated.png') });
      // The start button where it is drawn on the turned page.
      const m = await page.evaluate(measureInPage, await h.game.dump(page));
      const node = h.game.find(await h.game.dump(page), 'start');
      const s = m.drawn.w / m.points.w;
      const at = { x: m.drawn.x + (node.box.x + node.box.w / 2) * s, y: m.drawn.y + (m.points.h - node.box.y - node.box.h / 2) * s };
      const touch = await h.Touch.on(page);
      await touch.tap(at);
      await h.game.scene(page, 3);
    } finally {
      await browser.close();
      await server.close();
    }
  });
});
