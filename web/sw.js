// The service worker of the browser build: it keeps this build's files for offline play, in a
// cache named by the build's version (written in when the page is built). A new build's
// worker fetches every file of its build afresh into its own cache, then takes over and deletes
// the caches of older builds, so a page is always served one build's files.
'use strict';
const VERSION = '@TESSEL_WEB_VERSION@';
const CACHE = 'tessel-isles-' + VERSION;
const FILES = [@TESSEL_WEB_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('tessel-isles-') &&
                                                          name !== CACHE)
          .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((kept) => kept || fetch(request))));
});
