// Keeps the game's files so that it plays with no network after one visit. The build
// writes the file list and a version made from their contents; every file but the page
// itself and this worker is named by its content hash, so a file already kept by an
// earlier version is copied, not downloaded again. A new version waits until the page
// takes it at its next start ('take-over'); the old one goes only then, in one piece.
// Anything else (the maker's service, scripts) goes to the network untouched.
'use strict';
const VERSION = '@VG_VERSION@';
const FILES = [@VG_FILES@];
const CACHE = 'vanityglow-' + VERSION;
// The code comes in two builds, with wasm's vectors and without; the worker keeps the one
// this browser runs (as the page's head picks it), and fetches the other only if asked.
const kVectorProbe = new Uint8Array([@VG_VECTOR_PROBE@]);
const kVectors = typeof WebAssembly === 'object' && WebAssembly.validate(kVectorProbe);
const kNotRun = new Set(kVectors ? [@VG_PLAIN_CODE@] : [@VG_VECTOR_CODE@]);
const kUnhashed = new Set(['index.html', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png',
  'icon-maskable-512.png', 'turn.svg']);

async function fill() {
  const cache = await caches.open(CACHE);
  for (const file of FILES) {
    if (kNotRun.has(file)) continue;
    const url = new URL(file, self.registration.scope).href;
    if (await cache.match(url)) continue;
    // A file named by its hash is the same in every version that names it.
    const kept = kUnhashed.has(file) ? null : await caches.match(url);
    if (kept) {
      await cache.put(url, kept);
      continue;
    }
    // Past the browser's HTTP cache: a host's max-age must not hand an old page to a new version.
    const reply = await fetch(new Request(url, { cache: 'no-cache' }));
    if (!reply.ok) throw new Error(file + ': ' + reply.status);
    await cache.put(url, reply);
  }
}

self.addEventListener('install', (event) => {
  // The first version takes the page at once; a later one waits for the page's next start.
  event.waitUntil(fill().then(() => (self.registration.active ? undefined : self.skipWaiting())));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('vanityglow-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

const kept = new Set(FILES.map((f) => new URL(f, self.registration.scope).href));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  let key = url.href;
  if (key === self.registration.scope) key = new URL('index.html', self.registration.scope).href;
  if (!kept.has(key)) return;
  // The kept copy first: it matches this version; the network only when it is missing.
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key).then((hit) => hit ||
    fetch(request).then((reply) => {
      if (reply.ok) cache.put(key, reply.clone());
      return reply;
    }))));
});
