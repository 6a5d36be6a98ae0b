// The desktop's whole-game scripts replayed inside the page, in each browser engine: with the
// same virtual time every scene dump equals the desktop host's exactly, and so each other
// engine's, and the host logs agree line by line (the saved picture's folder and time stamp
// aside). Screenshots may differ a little: the
// software renderer blends with vector code natively and plain code in wasm (a few levels
// per channel), and particle sprites land elsewhere; anything beyond that (a missing
// picture, a wrong screen) fails.
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { describe, it, before, after } = require('node:test');
const h = require('./harness');
const { engines, inEachEngine } = require('./engines');
const { decodePng, differingPixels, fromDataUrl } = require('./png');

const desktopExe = process.env.VG_DESKTOP_EXE || path.join(h.repo, 'build/host/desktop/vanityglow');
const resDir = process.env.VG_RES_DIR || path.join(h.repo, 'build/res');
const scripts = fs.readdirSync(path.join(h.repo, 'tests/e2e')).filter((f) => f.endsWith('.script'));

function runDesktop(script) {
  const out = h.scratchDir('desktop');
  execFileSync(desktopExe, ['--headless', '--script', path.join(h.repo, 'tests/e2e', script),
    '--out', out, '--data-dir', path.join(out, 'data'), '--language', 'en', '--country', 'US'], {
    env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy', VG_RES_DIR: resDir,
      VG_SERVICE_URL: 'http://127.0.0.1:9' },
    stdio: 'inherit', timeout: 300000,
  });
  const dumps = {}, screenshots = {};
  for (const name of fs.readdirSync(out)) {
    if (name.endsWith('.json')) dumps[name] = JSON.parse(fs.readFileSync(path.join(out, name), 'utf8'));
    if (name.endsWith('.png')) screenshots[name] = decodePng(fs.readFileSync(path.join(out, name)));
  }
  const hostLog = fs.readFileSync(path.join(out, 'host.log'), 'utf8').split('\n').filter((l) => l);
  fs.rmSync(out, { recursive: true, force: true });
  return { dumps, screenshots, hostLog };
}

// The picture's path names the host's folder and the minute it was taken.
const samePicture = (line) => line.replace(/"[^"]*vanityglow-\d{8}-\d{6}-(\d+)\.png"/, '"PICTURE-$1"');

// One desktop run per script, shared by every engine; it runs beside the first page.
const desktopRuns = {};
const desktopOf = (script) => (desktopRuns[script] = desktopRuns[script] || Promise.resolve().then(() => runDesktop(script)));
// Each engine's result per script, for the comparison across engines at the end.
const webRuns = {};

let server;
before(async () => {
  server = await h.startServer();
});
after(async () => {
  await server.close();
});

inEachEngine('desktop scripts in the page', (run) => {
  for (const script of scripts) {
    it(script + ' gives the desktop host\'s dumps, log and pictures', { timeout: 900000 }, async () => {
      const page = await run.engine.open({ url: server.origin + '/index.html?script=e2e/' + script +
        '&language=en&country=US&service=http://127.0.0.1:9', width: 576, height: 768, dpr: 1, language: 'en-US' });
      let web;
      try {
        // The page's load event means nothing here and comes late on a busy machine: only
        // the script's result is waited for.
        const desktop = desktopOf(script);
        await page.waitFor(() => !!window.vgScriptResult, null, 780000, 500);
        web = await page.evaluate(() => window.vgScriptResult);
        await desktop;
      } finally {
        await page.close();
      }
      const desktop = await desktopOf(script);
      (webRuns[script] = webRuns[script] || {})[run.name] = web;
      assert.strictEqual(web.exitCode, 0, web.error);

      assert.deepStrictEqual(Object.keys(web.dumps).sort(), Object.keys(desktop.dumps).sort());
      for (const name of Object.keys(desktop.dumps))
        assert.deepStrictEqual(web.dumps[name], desktop.dumps[name], name + ' differs');

      assert.deepStrictEqual(web.hostLog.map(samePicture), desktop.hostLog.map(samePicture));

      const shots = Object.keys(desktop.screenshots).sort();
      assert.deepStrictEqual(Object.keys(web.screenshots).filter((n) => !n.startsWith('pictures/')).sort(), shots);
      const kBlendLevels = 8, kMovedShare = 0.05;
      const differing = {};
      for (const name of shots) {
        const shot = desktop.screenshots[name];
        const count = differingPixels(fromDataUrl(web.screenshots[name]), shot, kBlendLevels);
        if (count > kMovedShare * shot.width * shot.height) differing[name] = count;
      }
      assert.deepStrictEqual(differing, {}, 'pixels differ in ' + JSON.stringify(differing));
    });
  }
}, { concurrency: 2 });

describe('the same scripts across the engines', () => {
  for (const script of scripts) {
    it(script + ' leaves the same scene dumps and log in every engine', () => {
      const names = engines.names();
      const runs = webRuns[script] || {};
      assert.deepStrictEqual(Object.keys(runs).sort(), [...names].sort(), 'every engine finished the script');
      const [first, ...others] = names;
      for (const other of others) {
        assert.deepStrictEqual(Object.keys(runs[other].dumps).sort(), Object.keys(runs[first].dumps).sort(), other);
        for (const name of Object.keys(runs[first].dumps))
          assert.deepStrictEqual(runs[other].dumps[name], runs[first].dumps[name], name + ': ' + other + ' differs from ' + first);
        assert.deepStrictEqual(runs[other].hostLog.map(samePicture), runs[first].hostLog.map(samePicture), other + '\'s log');
      }
    });
  }
});
