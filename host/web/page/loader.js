// Brings the game's files into the page: the build's manifest (named in index.html), the
// code and the start pack before the first frame, with their progress drawn on the loading
// card; then the other packs in the order a child meets their screens, the one a waiting
// screen needs first. Every download is checked against its size and hash, stalls are cut
// off and retried, and a file that cannot be had ends in the page's "Try again" message.
// It also keeps the offline copy's service worker and takes a new version at the next start.
'use strict';
(function () {
  // No byte for this long: the download is cut off and retried (?stall-ms= for tests).
  const kStallMs = Number(new URLSearchParams(location.search).get('stall-ms')) || 15000;
  const kTries = 3;
  const kRetryMs = [1000, 3000];
  const kTakeOverMs = 3000;
  const kManifestLimit = 4 << 20;
  const kStreams = 1;

  const loader = (globalThis.vgLoader = {
    manifest: null,
    installed: new Set(),   // pack names whose files are in the file system
    failed: false,
    bytesNeeded: 0,
    bytesHad: 0,
    arrivals: [],           // [time, pack, ms spent installing] as each one is put in place
    readyAt: {},            // when each screen group was first found whole
    onProgress: null,
    onFailure: null,
    /// Whether every pack a screen group ("screen-N") reads from is installed; asks for
    /// the missing ones first when not.
    groupReady(group) {
      const m = loader.manifest;
      const wanted = (m && m.screens[group]) || [];
      const missing = wanted.filter((name) => !loader.installed.has(name));
      if (missing.length) hurry(missing);
      else if (!(group in loader.readyAt)) loader.readyAt[group] = performance.now();
      return missing.length === 0;
    },
    load,
  });

  // ---- SHA-256: crypto.subtle where the page is a secure context, else this one ----
  const K = new Uint32Array([
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2]);

  function sha256Here(bytes) {
    const h = new Uint32Array([0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19]);
    const tailLength = ((bytes.length + 9 + 63) & ~63);
    const tail = new Uint8Array(tailLength - (bytes.length & ~63));
    tail.set(bytes.subarray(bytes.length & ~63));
    tail[bytes.length & 63] = 0x80;
    const bits = bytes.length * 8;
    const view = new DataView(tail.buffer);
    view.setUint32(tail.length - 8, Math.floor(bits / 0x100000000));
    view.setUint32(tail.length - 4, bits >>> 0);
    const w = new Uint32Array(64);
    const block = (data, at) => {
      for (let i = 0; i < 16; i++)
        w[i] = (data[at + 4 * i] << 24) | (data[at + 4 * i + 1] << 16) | (data[at + 4 * i + 2] << 8) | data[at + 4 * i + 3];
      for (let i = 16; i < 64; i++) {
        const a = w[i - 15], b = w[i - 2];
        const s0 = ((a >>> 7) | (a << 25)) ^ ((a >>> 18) | (a << 14)) ^ (a >>> 3);
        const s1 = ((b >>> 17) | (b << 15)) ^ ((b >>> 19) | (b << 13)) ^ (b >>> 10);
        w[i] = (w[i - 16] + s0 + w[i - 7] + s1) | 0;
      }
      let [A, B, C, D, E, F, G, H] = h;
      for (let i = 0; i < 64; i++) {
        const S1 = ((E >>> 6) | (E << 26)) ^ ((E >>> 11) | (E << 21)) ^ ((E >>> 25) | (E << 7));
        const t1 = (H + S1 + ((E & F) ^ (~E & G)) + K[i] + w[i]) | 0;
        const S0 = ((A >>> 2) | (A << 30)) ^ ((A >>> 13) | (A << 19)) ^ ((A >>> 22) | (A << 10));
        const t2 = (S0 + ((A & B) ^ (A & C) ^ (B & C))) | 0;
        H = G; G = F; F = E; E = (D + t1) | 0; D = C; C = B; B = A; A = (t1 + t2) | 0;
      }
      h[0] += A; h[1] += B; h[2] += C; h[3] += D; h[4] += E; h[5] += F; h[6] += G; h[7] += H;
    };
    for (let at = 0; at + 64 <= bytes.length; at += 64) block(bytes, at);
    for (let at = 0; at < tail.length; at += 64) block(tail, at);
    return Array.from(h, (v) => v.toString(16).padStart(8, '0')).join('');
  }

  async function sha256(bytes) {
    if (globalThis.crypto && crypto.subtle) {
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      return Array.from(digest, (v) => v.toString(16).padStart(2, '0')).join('');
    }
    return sha256Here(bytes);
  }
  loader.sha256Here = sha256Here;

  // ---- one checked download: bounded by its size, cut off when it stalls ----
  class LoadError extends Error {}

  async function fetchOnce(url, size, counted, fresh, onReply) {
    const abort = new AbortController();
    let timer = setTimeout(() => abort.abort(), kStallMs);
    const stillGoing = () => {
      clearTimeout(timer);
      timer = setTimeout(() => abort.abort(), kStallMs);
    };
    try {
      const reply = await fetch(url, { signal: abort.signal, cache: fresh ? 'reload' : 'default' });
      if (!reply.ok) throw new LoadError(url + ': ' + reply.status);
      if (onReply) onReply(reply);
      const body = new Uint8Array(size);
      let had = 0;
      const reader = reply.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        stillGoing();
        if (had + value.length > size) {
          abort.abort();
          throw new LoadError(url + ': longer than its ' + size + ' bytes');
        }
        body.set(value, had);
        had += value.length;
        counted(value.length);
      }
      if (had !== size) throw new LoadError(url + ': ' + had + ' of ' + size + ' bytes');
      return body;
    } finally {
      clearTimeout(timer);
    }
  }

  async function forgetKeptCopy(url) {
    // A bad kept copy (the offline cache, the HTTP cache) must not be served again.
    if (!globalThis.caches) return;
    try {
      const href = new URL(url, location.href).href;
      for (const name of await caches.keys()) await (await caches.open(name)).delete(href);
    } catch (e) { /* no cache to clean */ }
  }

  async function fetchChecked(url, size, hash, counted, onReply) {
    let lastError = null;
    for (let attempt = 0; attempt < kTries; attempt++) {
      let had = 0;
      const count = (n) => {
        had += n;
        counted(n);
      };
      try {
        const body = await fetchOnce(url, size, count, attempt > 0, onReply);
        const sum = await sha256(body);
        if (hash.length < 64 ? sum.startsWith(hash) : sum === hash) return body;
        lastError = new LoadError(url + ': its contents do not match their hash');
        await forgetKeptCopy(url);
      } catch (e) {
        lastError = e;
      }
      counted(-had);  // progress counts what arrived whole
      if (attempt + 1 < kTries) await new Promise((r) => setTimeout(r, kRetryMs[attempt]));
    }
    throw lastError;
  }

  // ---- packs into the file system ----
  const queue = [];          // packs still to fetch, in order
  const arrived = new Map(); // name -> bytes fetched but not installed (no file system yet)
  let fileSystem = null;
  let streaming = false;
  let game = null;           // the running game's Module, once main has run

  function install(pack, bytes) {
    const began = performance.now();
    const FS = fileSystem;
    for (const [path, start, end] of pack.files) {
      const folder = path.slice(0, path.lastIndexOf('/'));
      if (folder) FS.mkdirTree(folder);
      FS.writeFile(path, bytes.subarray(start, end), { canOwn: true });
    }
    loader.installed.add(pack.name);
    loader.arrivals.push([performance.now(), pack.name, performance.now() - began]);
    // Music the game asked for before its file was here starts now.
    if (game && game._vg_web_files_arrived) game._vg_web_files_arrived();
  }

  function arrive(pack, bytes) {
    if (fileSystem) install(pack, bytes);
    else arrived.set(pack.name, { pack, bytes });
  }

  function fileSystemReady(FS) {
    fileSystem = FS;
    for (const { pack, bytes } of arrived.values()) install(pack, bytes);
    arrived.clear();
  }

  function hurry(names) {
    // The packs a waiting screen needs go to the front of the line.
    for (const name of names.slice().reverse()) {
      const at = queue.findIndex((p) => p.name === name);
      if (at > 0) queue.unshift(queue.splice(at, 1)[0]);
    }
  }

  function fail(error) {
    if (loader.failed) return;
    loader.failed = true;
    console.warn('cannot load', error);
    if (loader.onFailure) loader.onFailure(error);
  }

  async function stream() {
    // One pack at a time (measured: two at once split a slow line between the title's
    // packs and the story's and made the title later); the game plays meanwhile, and a
    // hurried pack is next.
    if (streaming) return;
    streaming = true;
    const fetcher = async () => {
      while (queue.length && !loader.failed) {
        const pack = queue.shift();
        try {
          arrive(pack, await fetchChecked(pack.name, pack.bytes, pack.sha256, () => {}));
        } catch (e) {
          fail(e);
        }
      }
    };
    await Promise.all(Array.from({ length: kStreams }, fetcher));
    streaming = false;
    if (!loader.failed) keepOffline();
  }

  function progress(n) {
    loader.bytesHad += n;
    if (loader.onProgress) loader.onProgress(loader.bytesHad, loader.bytesNeeded);
  }

  async function fetchManifest() {
    const meta = document.querySelector('meta[name="vg-build"]');
    if (!meta) throw new LoadError('the page names no build');
    const name = meta.content;
    const hash = (name.match(/\.([0-9a-f]{16})\.json$/) || [])[1];
    if (!hash) throw new LoadError('the page names no build');
    // The manifest is small (bounded all the same); its name holds its hash.
    const reply = await fetch(name);
    if (!reply.ok) throw new LoadError(name + ': ' + reply.status);
    const parts = [];
    let length = 0;
    const reader = reply.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      length += value.length;
      if (length > kManifestLimit) {
        reader.cancel();
        throw new LoadError(name + ': larger than a manifest can be');
      }
      parts.push(value);
    }
    const bytes = new Uint8Array(length);
    parts.reduce((at, part) => (bytes.set(part, at), at + part.length), 0);
    if (!(await sha256(bytes)).startsWith(hash)) throw new LoadError(name + ': its contents do not match their hash');
    return JSON.parse(new TextDecoder().decode(bytes));
  }

  function addCode(src, integrity) {
    return new Promise((resolve, reject) => {
      const tag = document.createElement('script');
      tag.src = src;
      tag.integrity = integrity;
      tag.onload = resolve;
      tag.onerror = () => reject(new LoadError(src + ' cannot be fetched'));
      document.body.appendChild(tag);
    });
  }

  /// Starts the game in `Module` (already set up by the page); `everything` fetches every
  /// pack before the start (a script runs in virtual time and cannot wait).
  async function load(Module, { everything = false } = {}) {
    const meta = document.querySelector('meta[name="vg-build"]');
    if (meta && !everything) {
      loader.bytesNeeded = Number(meta.dataset.firstBytes) || 0;
      progress(0);
    }
    if (await takeWaitingVersion()) return;
    const m = (loader.manifest = await fetchManifest());
    // The page's head chose: the code with vectors, or its twin for a browser without them.
    const code = (loader.code = globalThis.vgVectors === false && m.plainCode ? m.plainCode : m.code);
    const first = m.packs.filter((p) => everything || p.group === 'start');
    for (const p of m.packs) if (!first.includes(p)) queue.push(p);
    loader.bytesNeeded = code.wasm.bytes + code.js.bytes + first.reduce((t, p) => t + p.bytes, 0);
    progress(0);

    // The wasm compiles while it downloads; it is instantiated only once its bytes check out.
    let compiling = null;
    const compileWhileLoading = (reply) => {
      compiling = WebAssembly.compileStreaming ? WebAssembly.compileStreaming(reply.clone()).catch(() => null) : null;
    };
    const wasm = fetchChecked(code.wasm.name, code.wasm.bytes, code.wasm.sha256, progress, compileWhileLoading);
    const packs = Promise.all(first.map((p) =>
      fetchChecked(p.name, p.bytes, p.sha256, progress).then((bytes) => arrive(p, bytes))));
    wasm.catch(fail);
    packs.catch(fail);
    Promise.all([wasm, packs]).then(() => stream(), () => {});

    Module.locateFile = (path) => (path.endsWith('.wasm') ? code.wasm.name : path);
    Module.instantiateWasm = (imports, receive) => {
      wasm.then(async (bytes) => {
        const compiled = compiling && (await compiling);
        const module = compiled || (await WebAssembly.compile(bytes));
        receive(await WebAssembly.instantiate(module, imports), module);
      }).catch(fail);
      return {};
    };
    Module.postRun = Module.postRun || [];
    Module.postRun.push(() => (game = Module));
    Module.preRun = Module.preRun || [];
    Module.preRun.push(() => {
      Module.addRunDependency('vg-packs');
      packs.then(() => {
        fileSystemReady(Module.FS);
        Module.removeRunDependency('vg-packs');
      }, () => {});
    });
    // The glue counts as needed bytes; the browser fetches it, checked by its integrity.
    await addCode(code.js.name, code.js.integrity);
    progress(code.js.bytes);
  }

  // ---- the offline copy ----
  function keepOffline() {
    // After the packs, so the worker's copy does not race the first visit's own downloads.
    if (!('serviceWorker' in navigator) || !window.isSecureContext || new URLSearchParams(location.search).has('no-offline')) return;
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then((registration) => {
      // A player who comes back to the tab may find a new version waiting for the next start.
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'visible') registration.update().catch(() => {});
      });
    }).catch((e) => console.warn('no offline copy', e));
  }

  async function takeWaitingVersion() {
    // A version that arrived during an earlier visit is taken now, before anything of this
    // one runs: the page starts again under the new worker. Never two builds in one page.
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller) return false;
    let registration;
    try {
      registration = await navigator.serviceWorker.getRegistration();
    } catch (e) {
      return false;
    }
    if (!registration || !registration.waiting) return false;
    const changed = new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
      setTimeout(resolve, kTakeOverMs);
    });
    registration.waiting.postMessage('take-over');
    await changed;
    location.reload();
    return true;
  }
})();
