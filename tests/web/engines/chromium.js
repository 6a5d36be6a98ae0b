// Debian's Chromium through playwright-core: one browser per engine, a context per page
// (its own viewport, device pixel ratio, language and storage). Touches go through the
// DevTools protocol's Input.dispatchTouchEvent, as a phone's touch screen sends them.
'use strict';
const fs = require('fs');
const { chromium } = require('playwright-core');
const { EnginePage, sleep } = require('./page');

const executable = () => process.env.VG_CHROMIUM || '/usr/bin/chromium';

class ChromiumPage extends EnginePage {
  static async open(engine, options) {
    const context = await engine.browser.newContext({
      viewport: { width: options.width, height: options.height },
      deviceScaleFactor: options.dpr || 1,
      locale: options.language === undefined ? 'en-US' : options.language,
      hasTouch: true,
    });
    const page = await context.newPage();
    const self = new ChromiumPage(engine, options, context, page);
    self.cdp = await context.newCDPSession(page);
    await self.goto(options.url);
    return self;
  }

  constructor(engine, options, context, page) {
    super(engine, options);
    this.context = context;
    this.page = page;  // playwright's own page, for checks that need more than this interface
  }

  async load(url) {
    await this.page.goto(url, { waitUntil: 'commit' });
  }

  async evaluate(fn, arg) {
    return typeof fn === 'function' ? this.page.evaluate(fn, arg) : this.page.evaluate(EnginePage.call(fn, arg));
  }

  async pointer(steps) {
    let last = null;
    for (const s of steps) {
      if (s.type === 'wait') {
        await sleep(s.ms);
        continue;
      }
      const type = s.type === 'down' ? 'touchStart' : s.type === 'move' ? 'touchMove' : 'touchEnd';
      if (s.x !== undefined) last = { x: s.x, y: s.y, id: 0 };
      await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [last] });
    }
  }

  async capture() {
    return this.page.screenshot();
  }

  async setViewport({ width, height }) {
    await this.page.setViewportSize({ width, height });
  }

  async close() {
    await this.context.close();
  }
}

module.exports = {
  name: 'chromium',
  limits: 'headless; WebGL through SwiftShader',
  available: () => fs.existsSync(executable()),
  async launch() {
    const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--autoplay-policy=no-user-gesture-required'];
    const browser = await chromium.launch({ executablePath: executable(), args, headless: true });
    const engine = {
      name: 'chromium',
      browser,
      open: (options) => ChromiumPage.open(engine, options),
      close: () => browser.close(),
    };
    return engine;
  },
};
