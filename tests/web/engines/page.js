// What every engine's page offers the checks, whatever drives it underneath:
//   evaluate(fn, arg)        runs fn(arg) in the page (it may return a promise), JSON back
//   waitFor(fn, arg, ms)     until fn(arg) is true in the page; an error names the wait
//   tap(at), drag(from, to, ms, steps)   a finger (or the closest the engine has) in CSS px
//   screenshot(file?)        PNG bytes of what the viewport shows, at device pixels
//   resize(size)             a new viewport, as a turned phone or a split screen gives
//   goto(url), reload(), viewportSize(), close()
// A backend supplies load (start a navigation), evaluate, pointer (a list of down/move/up/wait steps), capture,
// setViewport and close; the rest is built here once.
'use strict';
const fs = require('fs');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class EnginePage {
  constructor(engine, options) {
    this.engine = engine;
    this.size = { width: options.width, height: options.height };
  }

  viewportSize() {
    return { ...this.size };
  }

  /// The page's source for `fn(arg)`: backends that take script text run this.
  static call(fn, arg) {
    return '(' + (typeof fn === 'function' ? fn.toString() : 'function () { return (' + fn + '); }') + ')(' +
      JSON.stringify(arg === undefined ? null : arg) + ')';
  }

  async waitFor(fn, arg, timeout = 120000, polling = 200) {
    const until = Date.now() + timeout;
    let last = null;
    for (;;) {
      try {
        if (await this.evaluate(fn, arg)) return;
        last = null;
      } catch (e) {
        last = e;  // a page between two documents answers with an error; ask again
      }
      if (Date.now() > until) {
        throw new Error(this.engine.name + ': waited ' + timeout + ' ms for ' + String(fn).slice(0, 120) +
          (last ? ' (' + last.message + ')' : ''));
      }
      await sleep(polling);
    }
  }

  async tap(at, holdMs = 80) {
    await this.pointer([{ type: 'down', ...at }, { type: 'wait', ms: holdMs }, { type: 'up', ...at }]);
  }

  async drag(from, to, ms = 900, steps = 30) {
    const path = [{ type: 'down', ...from }];
    for (let i = 1; i <= steps; i++) {
      const f = i / steps;
      path.push({ type: 'wait', ms: ms / steps });
      path.push({ type: 'move', x: from.x + (to.x - from.x) * f, y: from.y + (to.y - from.y) * f });
    }
    path.push({ type: 'up', ...to });
    await this.pointer(path);
  }

  /// `file` is a path, or playwright's { path }.
  async screenshot(file) {
    const png = await this.capture();
    const where = file && typeof file === 'object' ? file.path : file;
    if (where) fs.writeFileSync(where, png);
    return png;
  }

  /// Until the new document at `url` is parsed: the one left behind carries a mark, so the
  /// same address again (a reload) is not taken for arrived.
  async goto(url) {
    await this.evaluate(() => (window.vgEngineLeftBehind = true)).catch(() => {});
    await this.load(url);
    await this.waitFor((u) => location.href === u && document.readyState !== 'loading' && !window.vgEngineLeftBehind,
      url, 60000, 100);
  }

  async reload() {
    await this.goto(await this.evaluate(() => location.href));
  }

  async resize(size) {
    await this.setViewport(size);
    this.size = { width: size.width, height: size.height };
  }

  /// Playwright's name for the same, so a check written for it runs here unchanged.
  setViewportSize(size) {
    return this.resize(size);
  }
}

module.exports = { EnginePage, sleep };
