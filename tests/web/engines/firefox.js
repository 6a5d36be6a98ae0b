// Firefox ESR driven over Marionette: one headless browser with a profile of its own per
// page, since the device pixel ratio and the language are profile settings. Touches are W3C
// pointer actions of type touch, which Firefox turns into real touch events.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Marionette } = require('./marionette');
const { EnginePage, sleep } = require('./page');

const executable = () => process.env.VG_FIREFOX || '/usr/bin/firefox-esr';

function profilePrefs({ dpr = 1, language = 'en-US' }) {
  const prefs = {
    'marionette.port': 0,  // a free port, written to MarionetteActivePort in the profile
    'layout.css.devPixelsPerPx': String(dpr),
    'intl.accept_languages': language,
    'dom.w3c_touch_events.enabled': 1,
    'media.autoplay.default': 0,
    'browser.shell.checkDefaultBrowser': false,
    'browser.startup.page': 0,
    'app.update.disabledForTesting': true,
    'datareporting.policy.dataSubmissionEnabled': false,
    'toolkit.telemetry.reportingpolicy.firstRun': false,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'extensions.update.enabled': false,
    'dom.disable_beforeunload': true,
    // The browser window is at least 500 px wide by its own style sheet; a phone is narrower.
    'toolkit.legacyUserProfileCustomizations.stylesheets': true,
  };
  return Object.entries(prefs).map(([k, v]) => 'user_pref(' + JSON.stringify(k) + ', ' + JSON.stringify(v) + ');\n').join('');
}

async function waitForFile(file, timeout, alive) {
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    if (!alive()) throw new Error('firefox: ended before its Marionette port opened');
    try {
      const text = fs.readFileSync(file, 'utf8').trim();
      if (text) return text;
    } catch (e) { /* not yet */ }
    await sleep(100);
  }
  throw new Error('firefox: no Marionette port after ' + timeout + ' ms');
}

class FirefoxPage extends EnginePage {
  static async open(engine, options) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vg-firefox-'));
    fs.writeFileSync(path.join(profile, 'user.js'), profilePrefs(options));
    fs.mkdirSync(path.join(profile, 'chrome'));
    fs.writeFileSync(path.join(profile, 'chrome', 'userChrome.css'),
      ':root, #main-window, #navigator-toolbox, #nav-bar, #TabsToolbar { min-width: 0 !important; min-height: 0 !important; }\n');
    const child = spawn(executable(), ['--marionette', '--headless', '--no-remote', '--profile', profile,
      '--width', String(options.width), '--height', String(options.height)], {
      stdio: ['ignore', 'ignore', 'pipe'],
      env: { ...process.env, MOZ_CRASHREPORTER_DISABLE: '1', MOZ_HEADLESS: '1' },
    });
    const stderr = [];
    child.stderr.on('data', (d) => stderr.push(d));
    const page = new FirefoxPage(engine, options, child, profile);
    try {
      const port = Number(await waitForFile(path.join(profile, 'MarionetteActivePort'), 60000,
        () => child.exitCode === null));
      page.client = await Marionette.connect(port);
      await page.client.send('WebDriver:NewSession', { capabilities: { alwaysMatch: { pageLoadStrategy: 'none' } } });
      await page.client.send('WebDriver:SetTimeouts', { script: 900000, pageLoad: 300000 });
      await page.setViewport(options);
      await page.goto(options.url);
    } catch (e) {
      await page.close();
      throw new Error(e.message + '\n' + Buffer.concat(stderr).toString().slice(-2000));
    }
    return page;
  }

  constructor(engine, options, child, profile) {
    super(engine, options);
    this.child = child;
    this.profile = profile;
  }

  async load(url) {
    // With no load strategy this returns once the navigation has begun.
    await this.client.send('WebDriver:Navigate', { url });
  }

  async evaluate(fn, arg) {
    // The result travels as JSON text, so the page's values arrive as they are.
    const script = 'const done = arguments[arguments.length - 1];' +
      'Promise.resolve().then(() => ' + EnginePage.call(fn, arg) + ')' +
      '.then((v) => done({ ok: JSON.stringify(v === undefined ? null : v) }),' +
      ' (e) => done({ error: String((e && e.stack) || e) }));';
    const reply = await this.client.send('WebDriver:ExecuteAsyncScript', { script, args: [] });
    const value = reply.value;
    if (value.error) throw new Error('firefox page: ' + value.error);
    return JSON.parse(value.ok);
  }

  async pointer(steps) {
    const actions = [];
    for (const s of steps) {
      const at = { x: Math.round(s.x), y: Math.round(s.y), origin: 'viewport' };
      if (s.type === 'down') actions.push({ type: 'pointerMove', duration: 0, ...at }, { type: 'pointerDown', button: 0 });
      else if (s.type === 'move') actions.push({ type: 'pointerMove', duration: 0, ...at });
      else if (s.type === 'up') actions.push({ type: 'pointerUp', button: 0 });
      else if (s.type === 'wait') actions.push({ type: 'pause', duration: Math.round(s.ms) });
    }
    await this.client.send('WebDriver:PerformActions', {
      actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' }, actions }],
    });
    await this.client.send('WebDriver:ReleaseActions');
  }

  async capture() {
    const reply = await this.client.send('WebDriver:TakeScreenshot', { full: false, hash: false });
    return Buffer.from(reply.value, 'base64');
  }

  async setViewport({ width, height }) {
    // The window's outer size holds the browser's own bars: set, measure, correct.
    let outer = { width, height };
    for (let i = 0; i < 4; i++) {
      await this.client.send('WebDriver:SetWindowRect', outer);
      const inner = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
      if (inner[0] === width && inner[1] === height) return;
      outer = { width: outer.width + width - inner[0], height: outer.height + height - inner[1] };
    }
    const inner = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
    throw new Error('firefox: viewport ' + inner.join('x') + ' instead of ' + width + 'x' + height);
  }

  async close() {
    if (this.client) {
      await Promise.race([this.client.send('Marionette:Quit', { flags: ['eForceQuit'] }).catch(() => {}), sleep(5000)]);
      this.client.close();
    }
    if (this.child.exitCode === null) {
      const ended = new Promise((r) => this.child.once('exit', r));
      await Promise.race([ended, sleep(5000)]);
      if (this.child.exitCode === null) this.child.kill('SIGKILL');
    }
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

module.exports = {
  name: 'firefox',
  // What this engine cannot show, for the reports.
  limits: 'headless; the device pixel ratio is the profile\'s layout.css.devPixelsPerPx',
  available: () => fs.existsSync(executable()),
  async launch() {
    const engine = { name: 'firefox', open: (options) => FirefoxPage.open(engine, options), close: async () => {} };
    return engine;
  },
};
