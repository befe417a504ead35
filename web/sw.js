'use strict';
// The offline copy of the page: every file of this build, kept in a cache
// named after the build. The game's files have their content's hash in
// their names and are served from the cache; the page itself is asked of
// the network first (an update shows at the next visit) and comes from the
// cache when there is none.
const VERSION = '{{version}}';
const CACHE = 'stowlark-' + VERSION;
const FILES = {{files}};
const PAGE = 'index.html';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('stowlark-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

function fromNetworkThenCache(request) {
  return fetch(request)
    .then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(PAGE, copy));
      }
      return response;
    })
    .catch(() => caches.open(CACHE).then((cache) => cache.match(PAGE)).then((hit) => hit || Response.error()));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fromNetworkThenCache(request));
    return;
  }
  event.respondWith(
    caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true })).then((hit) => hit || fetch(request)));
});
