// Keeps the game's files so that it plays with no network after one visit. The build
// writes the file list and a version made from their contents; a new version replaces
// the old copy in one piece. Anything else (the maker's service, scripts) goes to the
// network untouched.
'use strict';
const VERSION = '@VG_VERSION@';
const FILES = [@VG_FILES@];
const CACHE = 'vanityglow-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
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
