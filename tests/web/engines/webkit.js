// WebKitGTK (Safari's engine) through webkit_runner.py: one runner process per page, all of
// an engine's pages on one Xvfb of its own. The device pixel ratio is GDK_SCALE, so only whole
// numbers; the pointer is the X server's (XTest), so the page sees a mouse, never a touch.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { EnginePage, sleep } = require('./page');
const { startXvfb } = require('./xvfb');

const runnerPath = path.join(__dirname, 'webkit_runner.py');
const python = () => process.env.VG_WEBKIT_PYTHON || '/usr/bin/python3';

class WebKitPage extends EnginePage {
  static async open(engine, options) {
    const dpr = options.dpr || 1;
    if (!Number.isInteger(dpr)) throw new Error('webkit: a device pixel ratio of ' + dpr + ' cannot be shown (GDK_SCALE takes whole numbers)');
    const language = options.language === undefined ? 'en-US' : options.language;
    const env = { ...process.env, DISPLAY: engine.display, GDK_SCALE: String(dpr), GDK_DPI_SCALE: '1',
      GDK_BACKEND: 'x11', NO_AT_BRIDGE: '1' };
    // "C" or no language at all: WebKitGTK as it runs without a locale, taking the process's.
    const bare = language === 'C' || language === '';
    if (bare) {
      for (const key of Object.keys(env)) if (/^(LC_|LANG)/.test(key)) delete env[key];
      env.LC_ALL = 'C';
    }
    // The web process's sandbox (bubblewrap) cannot start as root; a user's run keeps it.
    if (process.getuid && process.getuid() === 0) env.WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS = '1';
    const child = spawn(python(), [runnerPath], { stdio: ['pipe', 'pipe', 'pipe'], env });
    const page = new WebKitPage(engine, options, child);
    try {
      await page.request({ cmd: 'open', width: options.width, height: options.height, language: bare ? null : language });
      await page.waitFor((size) => innerWidth === size[0] && innerHeight === size[1], [options.width, options.height], 30000, 100);
      await page.goto(options.url);
    } catch (e) {
      await page.close();
      throw new Error(e.message + '\n' + page.stderr.slice(-2000));
    }
    return page;
  }

  constructor(engine, options, child) {
    super(engine, options);
    this.child = child;
    this.nextId = 1;
    this.waiting = new Map();
    this.stderr = '';
    let buffer = '';
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (d) => {
      buffer += d;
      let nl;
      while ((nl = buffer.indexOf('\n')) >= 0) {
        const message = JSON.parse(buffer.slice(0, nl));
        buffer = buffer.slice(nl + 1);
        const call = this.waiting.get(message.id);
        if (!call) continue;
        this.waiting.delete(message.id);
        if (message.error) call.reject(new Error('webkit: ' + message.error));
        else call.resolve(message);
      }
    });
    child.stderr.on('data', (d) => {
      this.stderr += d;
      if (this.stderr.length > 20000) this.stderr = this.stderr.slice(-10000);
    });
    child.on('exit', (code) => {
      for (const call of this.waiting.values()) call.reject(new Error('webkit: runner ended (' + code + ')\n' + this.stderr.slice(-2000)));
      this.waiting.clear();
    });
  }

  request(message) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      if (this.child.exitCode !== null) return reject(new Error('webkit: runner has ended'));
      this.waiting.set(id, { resolve, reject });
      this.child.stdin.write(JSON.stringify({ ...message, id }) + '\n');
    });
  }

  async load(url) {
    await this.request({ cmd: 'load', url });
  }

  async evaluate(fn, arg) {
    const reply = await this.request({ cmd: 'eval', script: EnginePage.call(fn, arg) });
    return JSON.parse(reply.value);
  }

  async pointer(steps) {
    await this.request({ cmd: 'pointer', steps });
  }

  async capture() {
    return Buffer.from((await this.request({ cmd: 'snapshot' })).png, 'base64');
  }

  async setViewport({ width, height }) {
    await this.request({ cmd: 'resize', width, height });
    await this.waitFor((size) => innerWidth === size[0] && innerHeight === size[1], [width, height], 10000, 50);
  }

  async close() {
    if (this.child.exitCode !== null) return;
    const ended = new Promise((r) => this.child.once('exit', r));
    this.request({ cmd: 'close' }).catch(() => {});
    await Promise.race([ended, sleep(5000)]);
    if (this.child.exitCode === null) {
      this.child.kill('SIGKILL');
      await ended;
    }
  }
}

module.exports = {
  name: 'webkit',
  limits: 'no touch events (the pointer is a mouse through XTest); whole-number device pixel ratios only (GDK_SCALE)',
  available: () => fs.existsSync(python()) && fs.existsSync(runnerPath),
  async launch() {
    const x = await startXvfb();
    const engine = {
      name: 'webkit',
      display: x.display,
      open: (options) => WebKitPage.open(engine, options),
      close: () => x.close(),
    };
    return engine;
  },
};
