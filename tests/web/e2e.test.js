// The desktop's whole-game scripts replayed inside the page: with the same virtual time
// every scene dump equals the desktop host's exactly and the host logs agree line by line
// (the saved picture's folder and time stamp aside). Screenshots may differ a little: the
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

describe('desktop scripts in the page', { concurrency: 2 }, () => {
  let server, browser;
  before(async () => {
    server = await h.startServer();
    browser = await h.launch();
  });
  after(async () => {
    await browser.close();
    await server.close();
  });

  for (const script of scripts) {
    it(script + ' gives the desktop host\'s dumps, log and pictures', { timeout: 400000 }, async () => {
      const page = await browser.context.newPage();
      const inPage = page.goto(server.origin + '/index.html?script=e2e/' + script +
        '&language=en&country=US&service=http://127.0.0.1:9', { waitUntil: 'commit' })
        // The page's load event means nothing here and comes late on a busy machine: only
        // the script's result is waited for.
        .then(() => page.waitForFunction(() => window.vgScriptResult, null, { timeout: 360000, polling: 500 }))
        .then(() => page.evaluate(() => window.vgScriptResult));
      const desktop = runDesktop(script);
      const web = await inPage;
      await page.close();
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
});
