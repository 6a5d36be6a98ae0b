// The page's own arithmetic, without a browser: the language tags it reads and the game's
// window it chooses inside any viewport.
'use strict';
const assert = require('assert');
const path = require('path');
const { describe, it } = require('node:test');

const pageDir = path.join(__dirname, '../../host/web/page');
const { parseTag, hostLocale } = require(path.join(pageDir, 'locale.js'));
const { fit, wantsTurn, kTallest, kWidest } = require(path.join(pageDir, 'gamewindow.js'));

/// Tags browsers send, with what the host must be told: [tag, language, country].
const kTags = [
  ['en', 'en', ''], ['de', 'de', ''], ['fr', 'fr', ''],
  ['en-US', 'en', 'US'], ['de-AT', 'de', 'AT'], ['pt-BR', 'pt', 'BR'],
  // Latin America is a region of many countries: no country code for the service.
  ['es-419', 'es', ''],
  // The script tells written forms apart; the region after it is the country.
  ['zh-Hans-CN', 'zh-Hans', 'CN'], ['zh-Hant-TW', 'zh-Hant', 'TW'], ['sr-Latn-RS', 'sr-Latn', 'RS'],
  // No locale at all (WebKitGTK under "C"), or nothing: the host's defaults.
  ['C', '', ''], ['', '', ''],
  ['EN-us', 'en', 'US'], ['en_GB', 'en', 'GB'], ['pt_BR.UTF-8', 'pt', 'BR'], ['de-DE-u-co-phonebk', 'de', 'DE'],
  ['und', '', ''], ['x-private', '', ''], ['i-klingon', '', ''], ['POSIX', '', ''], ['zh-yue-HK', 'zh', 'HK'],
  ['--data-dir', '', ''], ['en-Latn', 'en-Latn', ''], ['ja-JP-x-lvariant', 'ja', 'JP'],
];

describe('language tags', () => {
  it('reads each tag of the table as language, script and country', () => {
    for (const [tag, language, country] of kTags) {
      const got = hostLocale(tag, [tag]);
      assert.deepStrictEqual([got.language, got.country], [language, country], JSON.stringify(tag));
      // What reads LANG is told the same, never a script in the country's place.
      const posix = language ? language.split('-')[0] + (country ? '_' + country : '') + '.UTF-8' : 'C.UTF-8';
      assert.strictEqual(got.posix, posix, JSON.stringify(tag));
    }
  });

  it('takes the country from the other tags when the first has none', () => {
    const cases = [
      [['de', ['de', 'de-CH', 'en-US']], 'de', 'CH'],  // the same language first
      [['de', ['de', 'en-US']], 'de', 'US'],
      [['es-419', ['es-419', 'es-MX', 'es']], 'es', 'MX'],
      [['fr', ['fr']], 'fr', ''],
      [['fr', undefined], 'fr', ''],
      [['C', ['en-GB']], 'en', 'GB'],  // no language in the first tag: the next that has one
      [['de-AT', ['de-AT', 'de-DE']], 'de', 'AT'],
    ];
    for (const [[first, others], language, country] of cases) {
      const got = hostLocale(first, others);
      assert.deepStrictEqual([got.language, got.country], [language, country], first + ' ' + others);
    }
  });

  it('keeps a numeric region and normalises the case of each part', () => {
    assert.deepStrictEqual(parseTag('ES-419'), { language: 'es', script: '', region: '419' });
    assert.deepStrictEqual(parseTag('zh-hant-tw'), { language: 'zh', script: 'Hant', region: 'TW' });
    assert.deepStrictEqual(parseTag(undefined), { language: '', script: '', region: '' });
    assert.deepStrictEqual(parseTag(42), { language: '', script: '', region: '' });
  });
});

describe('the game window', () => {
  const aspects = [];
  for (let a = 9 / 21; a <= 21 / 9 + 1e-9; a *= 1.05) aspects.push(a);
  aspects.push(21 / 9);

  it('keeps the layouts\' shape, centred and as large as fits, at every aspect from 9:21 to 21:9', () => {
    for (const size of [390, 820, 1366]) {
      for (const a of aspects) {
        const W = Math.round(a >= 1 ? size * a : size), H = Math.round(a >= 1 ? size : size / a);
        const win = fit(W, H, {});
        const shape = win.w / win.h;
        const where = W + 'x' + H;
        assert.ok(shape >= kTallest - 0.01 && shape <= kWidest + 0.01, where + ' shape ' + shape);
        assert.ok(win.x >= 0 && win.y >= 0 && win.x + win.w <= W && win.y + win.h <= H, where + ' inside');
        assert.ok(Math.abs(win.x - (W - win.x - win.w)) <= 1 && Math.abs(win.y - (H - win.y - win.h)) <= 1, where + ' centred');
        // Largest: it touches the viewport on both sides of one axis.
        assert.ok(win.w >= W - 1 || win.h >= H - 1, where + ' largest');
      }
    }
  });

  it('places the four viewports of phones and tablets', () => {
    const cases = [
      [390, 844, { x: 0, y: 0, w: 390, h: 844 }],
      [844, 390, { x: 276, y: 0, w: 292, h: 390 }],
      [820, 1180, { x: 0, y: 0, w: 820, h: 1180 }],
      [1180, 820, { x: 282, y: 0, w: 615, h: 820 }],
      [360, 900, { x: 0, y: 30, w: 360, h: 840 }],  // taller than the tallest phone: bands above and below
    ];
    for (const [W, H, want] of cases) {
      const win = fit(W, H, {});
      assert.deepStrictEqual({ x: win.x, y: win.y, w: win.w, h: win.h }, want, W + 'x' + H);
    }
  });

  it('passes on the part of each safe-area inset that falls inside the window', () => {
    const notch = { top: 47, right: 0, bottom: 34, left: 0 };
    assert.deepStrictEqual(fit(390, 844, notch).insets, { top: 47, right: 0, bottom: 34, left: 0 });
    // Sideways the notch is at a side, far from the centred window.
    assert.deepStrictEqual(fit(844, 390, { top: 0, right: 47, bottom: 21, left: 47 }).insets, { top: 0, right: 0, bottom: 21, left: 0 });
    // A window in a band: the band takes what it covers.
    assert.deepStrictEqual(fit(360, 900, { top: 40, right: 0, bottom: 20, left: 0 }).insets, { top: 10, right: 0, bottom: 0, left: 0 });
    assert.deepStrictEqual(fit(390, 844, { top: 'x', bottom: -5 }).insets, { top: 0, right: 0, bottom: 0, left: 0 });
    assert.deepStrictEqual(fit(390, 844, { top: 5000 }).insets.top, 844);
  });

  it('asks a phone held sideways to turn, not a tablet or a phone upright', () => {
    for (const [W, H, turn] of [[844, 390, true], [740, 360, true], [390, 844, false], [1180, 820, false], [820, 1180, false], [1280, 600, false]])
      assert.strictEqual(wantsTurn(W, H, fit(W, H, {})), turn, W + 'x' + H);
  });
});
