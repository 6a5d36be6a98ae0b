// The painter's blending on wasm's 128-bit vectors gives the bytes of a plain reference
// (tests/web/BlendCheck.cpp, built by tools/web.sh into build-web/checks/), in node's V8.
'use strict';
const assert = require('assert');
const { spawnSync } = require('child_process');
const path = require('path');
const { it } = require('node:test');
const h = require('./harness');

it('blends on wasm vectors exactly as the plain reference', () => {
  const check = path.join(h.wwwDir, '..', 'checks', 'web_blend_check.js');
  const run = spawnSync(process.execPath, [check], { encoding: 'utf8' });
  assert.strictEqual(run.status, 0, run.stdout + run.stderr);
  assert.match(run.stdout, /blend check: [1-9]\d* bytes, 0 differ/);
});
