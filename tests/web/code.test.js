// The code's two builds: with wasm's vectors (the painter's blending) and a plain twin for
// browsers without them. The twin holds no vector instruction, and a browser that cannot
// validate a vector module is given the twin, alone, and plays on it.
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const path = require('path');
const { describe, it } = require('node:test');
const h = require('./harness');

const kTitle = 2;

// Counts the instructions on 128-bit vectors in a module's text form (binaryen's wasm-dis).
function vectorInstructions(file) {
  const text = execFileSync('wasm-dis', [file], { maxBuffer: 1 << 30 }).toString();
  return (text.match(/\b(v128|[if](8x16|16x8|32x4|64x2))\.[a-z_]+/g) || []).length;
}

describe('the code and its plain twin', () => {
  it('the twin holds no vector instruction, the code does', () => {
    const m = h.manifest();
    assert.ok(m.plainCode, 'the build made a plain twin');
    assert.ok(vectorInstructions(path.join(h.wwwDir, m.code.wasm.name)) > 0, 'the painter blends on vectors');
    assert.strictEqual(vectorInstructions(path.join(h.wwwDir, m.plainCode.wasm.name)), 0);
  });

  const browsers = [
    { what: 'with vectors', vectors: true },
    { what: 'without vectors (Safari before 16.4)', vectors: false },
  ];
  for (const b of browsers) {
    it('a browser ' + b.what + ' fetches and plays the code it can run, alone', { timeout: 120000 }, async () => {
      const m = h.manifest();
      const wanted = b.vectors ? m.code : m.plainCode;
      const other = b.vectors ? m.plainCode : m.code;
      const server = await h.startServer();
      const browser = await h.launch();
      try {
        const page = await browser.context.newPage();
        // Such a browser finds any module with a vector instruction invalid.
        if (!b.vectors) await page.addInitScript(() => {
          const validate = WebAssembly.validate;
          WebAssembly.validate = (bytes) => !new Uint8Array(bytes.buffer || bytes).includes(0xfd) && validate(bytes);
        });
        await page.goto(server.origin + '/index.html?no-offline=1');
        await h.game.scene(page, kTitle);
        const scripts = await page.evaluate(() => [...document.scripts].map((s) => s.src.split('/').pop()).filter((n) => n.startsWith('vanityglow')));
        assert.deepStrictEqual(scripts, [wanted.js.name]);
        assert.ok(server.hits.includes(wanted.wasm.name));
        assert.deepStrictEqual(server.hits.filter((n) => n === other.wasm.name || n === other.js.name), [], 'the other build is not fetched');
        assert.strictEqual(await page.isHidden('#status'), true);
      } finally {
        await browser.close();
        await server.close();
      }
    });
  }
});
