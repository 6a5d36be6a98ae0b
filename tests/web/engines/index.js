// The browser engines the checks run in, behind one page interface (page.js):
//   const { engines, inEachEngine } = require('./engines');
//   inEachEngine('the title', (run) => {
//     it('shows', async () => {
//       const page = await run.engine.open({ url, width: 390, height: 844, dpr: 3, language: 'de' });
//       try { await page.waitFor(() => window.vgScene === 2); } finally { await page.close(); }
//     });
//   });
// VG_WEB_ENGINES picks them (comma-separated, default all three). An engine that is asked
// for and missing fails its checks: a quiet skip would pass for proof.
'use strict';
const { describe, before, after } = require('node:test');

const backends = {
  chromium: require('./chromium'),
  webkit: require('./webkit'),
  firefox: require('./firefox'),
};

function names() {
  const wanted = (process.env.VG_WEB_ENGINES || 'chromium,webkit,firefox').split(',').map((s) => s.trim()).filter(Boolean);
  for (const name of wanted)
    if (!backends[name]) throw new Error('unknown engine ' + name + ' (known: ' + Object.keys(backends).join(', ') + ')');
  return wanted;
}

async function launch(name) {
  const backend = backends[name];
  if (!backend.available()) throw new Error(name + ' is not installed (tools/setup.sh --web)');
  return backend.launch();
}

/// What an engine cannot show, for messages and reports.
const limits = (name) => backends[name].limits;

/// A describe block per engine; `body(run)` declares the checks, which find the launched
/// engine at run.engine and its name at run.name.
function inEachEngine(title, body, options = {}) {
  for (const name of names()) {
    describe(title + ' [' + name + ']', options, () => {
      const run = { name, engine: null };
      before(async () => {
        run.engine = await launch(name);
      });
      after(async () => {
        if (run.engine) await run.engine.close();
      });
      body(run);
    });
  }
}

module.exports = { engines: { names, launch, limits }, inEachEngine };
