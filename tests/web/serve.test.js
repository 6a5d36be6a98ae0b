// tools/web-serve.py as a static host: the compressed twin the browser accepts, the cache
// header asked for, and a plain line (no traceback) for a taken port or a missing folder.
'use strict';
const assert = require('assert');
const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { describe, it } = require('node:test');
const h = require('./harness');

const serveScript = path.join(h.repo, 'tools/web-serve.py');

function get(port, file, encodings) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: '/' + file, headers: encodings ? { 'Accept-Encoding': encodings } : {} }, (res) => {
      res.resume();
      res.on('end', () => resolve(res.headers));
    }).on('error', reject);
  });
}

async function serving(args, body) {
  const port = await h.closedPort();
  const child = spawn('python3', [serveScript, ...args, '--port', String(port)], { stdio: ['ignore', 'ignore', 'pipe'] });
  try {
    await new Promise((ok, bad) => {
      child.stderr.on('data', (d) => (String(d).includes('Serving') ? ok() : null));
      child.on('exit', (code) => bad(new Error('ended with ' + code)));
    });
    return await body(port);
  } finally {
    child.kill();
  }
}

describe('web-serve.py', () => {
  const wasm = () => h.manifest().code.wasm.name;

  it('sends the twin the browser accepts, with the cache header asked for', async () => {
    await serving([h.wwwDir, '--max-age', '3600'], async (port) => {
      for (const [accepts, encoding] of [['br, gzip', 'br'], ['gzip', 'gzip'], ['br;q=0, gzip', 'gzip'], ['gzip;q=0, br;q=0', undefined], [null, undefined]]) {
        const headers = await get(port, wasm(), accepts);
        assert.strictEqual(headers['content-encoding'], encoding, String(accepts));
        assert.strictEqual(headers['content-type'], 'application/wasm');
        assert.strictEqual(headers['cache-control'], 'max-age=3600');
        assert.match(headers.vary, /Accept-Encoding/);
      }
    });
    await serving([h.wwwDir], async (port) => {
      assert.strictEqual((await get(port, 'index.html'))['cache-control'], 'no-cache');
    });
  });

  it('says plainly when its port is taken or its folder is missing', async () => {
    const missing = spawnSync('python3', [serveScript, path.join(h.scratchDir('gone'), 'none')], { encoding: 'utf8' });
    assert.strictEqual(missing.status, 2);
    assert.match(missing.stderr, /is not a folder/);
    assert.doesNotMatch(missing.stderr, /Traceback/);
    const holder = http.createServer();
    await new Promise((r) => holder.listen(0, '127.0.0.1', r));
    try {
      const taken = spawnSync('python3', [serveScript, h.wwwDir, '--port', String(holder.address().port)], { encoding: 'utf8' });
      assert.strictEqual(taken.status, 1);
      assert.match(taken.stderr, /is taken/);
      assert.doesNotMatch(taken.stderr, /Traceback/);
    } finally {
      holder.close();
    }
  });
});
