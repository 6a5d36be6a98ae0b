// The page around the game: turns the address into the host's options, keeps the stored
// settings in IndexedDB, opens links, offers pictures, keeps a history entry for the back
// key, runs ?script= files and reports their outcome, shows the loader's progress and says
// so plainly when the game's files cannot be fetched.
'use strict';
(function () {
  const query = new URLSearchParams(location.search);
  const scriptPath = query.get('script');
  const statusBox = document.getElementById('status');
  const statusText = document.getElementById('status-text');
  const retry = document.getElementById('retry');
  const kScriptLimit = 1 << 20;  // a script is text; a megabyte is far beyond any real one
  const kStorageMs = 5000;  // opening stored settings longer than this: play without them
  const kCannotLoad = 'The game could not load its files. Check the connection and try again.';
  let started = false;
  let failed = false;

  const page = (globalThis.vgPage = {
    log: [],
    opened: [],
    pictures: [],
    syncs: 0,
    firstFrameAt: 0,
    openLink(url) {
      // The game checked the link already; the page keeps to the same three schemes.
      if (!/^(https?:|mailto:)/i.test(url)) return;
      page.opened.push(url);
      window.open(url, '_blank', 'noopener,noreferrer');
    },
    offerPicture(path) {
      let data;
      try {
        data = Module.FS.readFile(path);
      } catch (e) {
        return;
      }
      const name = path.split('/').pop();
      const blob = new Blob([data], { type: 'image/png' });
      page.pictures.push({ name, size: blob.size });
      showPicture(blob, name);
    },
    syncStorage() { syncStorage(); },
    firstFrame() {
      page.firstFrameAt = performance.now();
      statusBox.hidden = true;
    },
    rendererChosen(name) { page.renderer = name; },
    sceneShown(unused, unusedToo, scene) {
      window.vgScene = scene;
      window.vgSceneShownAt = window.vgSceneShownAt || {};
      if (!(scene in window.vgSceneShownAt)) window.vgSceneShownAt[scene] = performance.now();
    },
    scriptFinished(error, outDir, exitCode) {
      // Without a script this only comes when the game cannot start (a bad ?size=, say).
      if (!scriptPath) {
        failed = false;
        fail('The game cannot start: ' + error);
        return;
      }
      window.vgScriptResult = gatherScriptResult(exitCode, error, outDir);
    },
  });

  function say(text, canRetry) {
    statusText.textContent = text;
    retry.hidden = !canRetry;
    statusBox.hidden = false;
  }

  function fail(text) {
    if (failed) return;
    failed = true;
    say(text, true);
    if (scriptPath && !window.vgScriptResult)
      window.vgScriptResult = { exitCode: 1, error: text, dumps: {}, screenshots: {}, hostLog: [] };
  }
  retry.addEventListener('click', () => location.reload());

  // ---- options: the same words the desktop host takes on its command line ----
  // Each option is one key=value word, and one without a value is left out whole, so a
  // missing value can never make the next option's name its value.
  function toArguments(pairs) {
    const args = [];
    for (const [key, value] of pairs) {
      if (value === true) args.push('--' + key);
      else if (value !== undefined && value !== null && value !== false && String(value) !== '')
        args.push('--' + key + '=' + value);
    }
    return args;
  }

  // The address may choose the language and country, as long as they look like them.
  function chosen(name, pattern) {
    const value = query.get(name);
    return value && pattern.test(value) ? value : '';
  }

  const locale = vgLocale.hostLocale(navigator.language, navigator.languages);
  const language = chosen('language', /^[a-z]{2,8}(-[A-Za-z]{4})?$/i) || locale.language;
  const country = chosen('country', /^[A-Z]{2}$/i).toUpperCase() || locale.country;

  function hostArguments() {
    const pairs = [['language', language], ['country', country], ['data-dir', '/data']];
    if (scriptPath) {
      pairs.push(['headless', true], ['script', '/script/run.script'], ['out', '/out'], ['size', query.get('size')]);
    } else {
      const win = gameWindow.current;
      const i = win.insets;
      // The game starts in this window (an address's ?size= aside); only a later change is sent.
      gameWindow.sent = [win.w, win.h, i.top, i.right, i.bottom, i.left];
      pairs.push(['size', query.get('size') || win.w + 'x' + win.h], ['safe-area', [i.top, i.right, i.bottom, i.left].join(',')]);
    }
    return toArguments(pairs);
  }

  // ---- the game's window: one measure of the viewport, the game's shape inside it ----
  const canvas = document.getElementById('canvas');
  const turnPicture = document.getElementById('turn');
  const kSettleMs = 250;  // a turn or a toolbar comes in several steps; the game re-fits once

  function safeAreaInsets() {
    const style = getComputedStyle(document.getElementById('safe-probe'));
    const px = (v) => Math.round(parseFloat(v) || 0);
    return { top: px(style.paddingTop), right: px(style.paddingRight), bottom: px(style.paddingBottom), left: px(style.paddingLeft) };
  }

  const gameWindow = (page.window = {
    current: null,  // what the canvas shows now
    sent: null,     // what the game was last told
    turned: false,  // the turn picture shows and the game waits
    measure() {
      const width = window.innerWidth, height = window.innerHeight;
      const win = vgGameWindow.fit(width, height, safeAreaInsets());
      win.viewport = { width, height };
      win.turn = vgGameWindow.wantsTurn(width, height, win);
      return win;
    },
    // The canvas moves at once (SDL reads its CSS size on the same resize event, after
    // this); the game is told once the viewport has settled.
    place() {
      const win = gameWindow.measure();
      const old = gameWindow.current;
      gameWindow.current = win;
      Object.assign(canvas.style, { left: win.x + 'px', top: win.y + 'px', width: win.w + 'px', height: win.h + 'px' });
      return !old || old.w !== win.w || old.h !== win.h;
    },
    tell() {
      const win = gameWindow.current;
      const i = win.insets;
      const words = [win.w, win.h, i.top, i.right, i.bottom, i.left];
      if (started && Module._vg_resize && String(words) !== String(gameWindow.sent)) {
        gameWindow.sent = words;
        Module._vg_resize(...words);
      }
      gameWindow.showTurn(win.turn);
    },
    showTurn(on) {
      turnPicture.hidden = !on;
      if (on === gameWindow.turned || !started || !Module._vg_web_pause) return;
      gameWindow.turned = on;
      Module._vg_web_pause(on ? 1 : 0);
    },
  });

  let settleTimer = 0;
  let tellingSdl = false;
  function viewportChanged(event) {
    if (tellingSdl || scriptPath) return;
    const resized = gameWindow.place();
    // SDL follows the canvas on window resizes only; other changes are passed on as one.
    if (resized && event.type !== 'resize') {
      tellingSdl = true;
      window.dispatchEvent(new Event('resize'));
      tellingSdl = false;
    }
    clearTimeout(settleTimer);
    settleTimer = setTimeout(gameWindow.tell, kSettleMs);
  }
  if (!scriptPath) {
    gameWindow.place();
    window.addEventListener('resize', viewportChanged);
    window.addEventListener('orientationchange', viewportChanged);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', viewportChanged);
  }

  // ---- stored settings: IndexedDB behind /data, written through after each change ----
  let syncing = false;
  let syncAgain = false;
  function syncStorage() {
    if (!Module.FS || !Module.FS.filesystems || !page.storageMounted) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn('settings not stored', err);
      else page.syncs++;
      if (syncAgain) {
        syncAgain = false;
        syncStorage();
      }
    });
  }

  function mountStorage() {
    const FS = Module.FS;
    try {
      FS.mkdir('/data');
    } catch (e) { /* already there */ }
    if (!FS.filesystems || !FS.filesystems.IDBFS || !('indexedDB' in window)) return;
    try {
      FS.mount(FS.filesystems.IDBFS, {}, '/data');
    } catch (e) {
      console.warn('no stored settings', e);
      return;
    }
    page.storageMounted = true;
    Module.addRunDependency('vg-storage');
    // Another tab can hold the database closed to us for ever: after a while the game plays
    // on without it, and says so.
    let settled = false;
    const deadline = setTimeout(() => {
      settled = true;
      page.storageMounted = false;
      try {
        FS.unmount('/data');
      } catch (e) { /* plays on the folder as it is */ }
      noteNoStorage();
      Module.removeRunDependency('vg-storage');
    }, kStorageMs);
    FS.syncfs(true, (err) => {
      if (settled) return;
      clearTimeout(deadline);
      // Unreadable storage plays with defaults, as a missing settings file does.
      if (err) console.warn('stored settings unreadable', err);
      Module.removeRunDependency('vg-storage');
    });
  }

  function noteNoStorage() {
    page.storageLost = true;
    const note = document.getElementById('note');
    if (!note) return;
    note.textContent = 'Settings will not be kept this time: the browser\'s storage does not answer.';
    note.hidden = false;
    setTimeout(() => (note.hidden = true), 8000);
  }

  // ---- pictures: a download link, and the share sheet where there is one ----
  function showPicture(blob, name) {
    const box = document.getElementById('picture');
    const link = document.getElementById('picture-download');
    const share = document.getElementById('picture-share');
    if (link.href) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(blob);
    link.download = name;
    const file = typeof File === 'function' ? new File([blob], name, { type: 'image/png' }) : null;
    const canShare = file && navigator.canShare && navigator.canShare({ files: [file] });
    share.hidden = !canShare;
    share.onclick = () => navigator.share({ files: [file], title: 'Vanity Glow Parlor' }).catch(() => {});
    document.getElementById('picture-close').onclick = () => (box.hidden = true);
    box.hidden = false;
  }

  // ---- script mode: the out folder becomes window.vgScriptResult ----
  function toDataUrl(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return 'data:image/png;base64,' + btoa(text);
  }

  function gatherScriptResult(exitCode, error, outDir) {
    const result = { exitCode, error: exitCode === 0 ? '' : error, dumps: {}, screenshots: {}, hostLog: [] };
    const FS = Module.FS;
    const walk = (dir, prefix) => {
      let names = [];
      try {
        names = FS.readdir(dir);
      } catch (e) {
        return;
      }
      for (const name of names) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        const rel = prefix + name;
        if (FS.isDir(FS.stat(path).mode)) {
          walk(path, rel + '/');
        } else if (rel === 'frametimes.txt') {
          result.frameTimes = FS.readFile(path, { encoding: 'utf8' }).split('\n').filter((l) => l).map(Number);
        } else if (rel === 'host.log') {
          result.hostLog = FS.readFile(path, { encoding: 'utf8' }).split('\n').filter((l) => l);
        } else if (name.endsWith('.json')) {
          const text = FS.readFile(path, { encoding: 'utf8' });
          try {
            result.dumps[rel] = JSON.parse(text);
          } catch (e) {
            result.dumps[rel] = text;
          }
        } else if (name.endsWith('.png')) {
          result.screenshots[rel] = toDataUrl(FS.readFile(path));
        }
      }
    };
    if (outDir) walk(outDir, '');
    return result;
  }

  async function fetchScript() {
    const url = new URL(scriptPath, location.href);
    const reply = await fetch(url, { cache: 'no-store' });
    if (!reply.ok) throw new Error('the script ' + scriptPath + ' cannot be fetched (' + reply.status + ')');
    const size = Number(reply.headers.get('content-length') || 0);
    if (size > kScriptLimit) throw new Error('the script ' + scriptPath + ' is too large');
    const text = await reply.text();
    if (text.length > kScriptLimit) throw new Error('the script ' + scriptPath + ' is too large');
    return text;
  }

  // ---- the back key: one history entry the page keeps ----
  function keepBackEntry() {
    if (!history.state || !history.state.vgGame) history.pushState({ vgGame: true }, '');
    window.addEventListener('popstate', () => {
      if (Module._vg_web_back) Module._vg_web_back();
      history.pushState({ vgGame: true }, '');
    });
  }

  // ---- sound waits for a gesture; the first touch wakes it ----
  function wakeSound() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach((type) =>
    window.addEventListener(type, wakeSound, { capture: true, passive: true }));

  // ---- start ----
  window.addEventListener('error', (e) => {
    if (!started) fail(kCannotLoad);
  });
  window.addEventListener('unhandledrejection', () => {
    if (!started) fail(kCannotLoad);
  });

  async function start() {
    let scriptText = null;
    if (scriptPath) {
      say('Running ' + scriptPath + '\u2026', false);
      try {
        scriptText = await fetchScript();
      } catch (e) {
        fail(String(e.message || e));
        return;
      }
    }
    const env = { VG_PAGE_ORIGIN: location.origin, LANG: locale.posix };
    if (query.get('service')) env.VG_SERVICE_URL = query.get('service');
    if (query.get('frametimes')) env.VG_FRAME_TIMES = '1';
    // A timed script may draw on the canvas's own renderer (WebGL) instead of off screen.
    if (query.get('frametimes') && query.get('renderer') === 'canvas') env.VG_SCRIPT_ON_CANVAS = '1';
    globalThis.Module = {
      canvas: document.getElementById('canvas'),
      arguments: (page.arguments = hostArguments()).slice(),
      preRun: [() => {
        Object.assign(Module.ENV || {}, env);
        mountStorage();
        if (scriptText !== null) {
          Module.FS.mkdirTree('/script');
          Module.FS.mkdirTree('/out');
          Module.FS.writeFile('/script/run.script', scriptText);
        }
      }],
      onRuntimeInitialized() {
        started = true;
        // The viewport may have changed while the game loaded.
        if (!scriptPath) gameWindow.tell();
      },
      print(text) { console.log(text); },
      printErr(text) { console.warn(text); page.log.push(text); },
      onAbort(what) { fail(started ? 'The game stopped: ' + what : kCannotLoad); },
      monitorRunDependencies() {},
    };
    if (!scriptPath) keepBackEntry();
    // The files come through page/loader.js; it draws its progress on the loading card.
    const loader = globalThis.vgLoader;
    loader.onFailure = () => fail(kCannotLoad);
    loader.onProgress = showProgress;
    loader.load(Module, { everything: !!scriptPath }).catch(() => fail(kCannotLoad));
  }

  function showProgress(had, needed) {
    if (failed || page.firstFrameAt) return;
    const bar = document.getElementById('progress');
    if (!bar || !needed) return;
    bar.hidden = false;
    bar.value = had / needed;
    const mb = (n) => (n / 1048576).toFixed(1);
    if (!scriptPath) statusText.textContent = 'Loading\u2026 ' + mb(had) + ' of ' + mb(needed) + ' MB';
  }
  start();
})();
