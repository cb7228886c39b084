// The service worker of the browser build: it keeps this build's files for offline play, in a
// cache named by the build's version (written in when the page is built). A page is always
// served one build's files. A new build's worker fetches every file of its build afresh into its
// own cache and then waits while pages of the old build are open: the old worker goes on serving
// them from the old build's cache. A page that starts while a new build waits asks it to take
// over before it fetches any of the game's files, and loads again once it has (index.html); only
// then are the caches of older builds deleted. A page still loading when another page's takeover
// happens loads again too, so none runs with files of two builds.
'use strict';
const VERSION = '@TESSEL_WEB_VERSION@';
const CACHE = 'tessel-isles-' + VERSION;
const FILES = [@TESSEL_WEB_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })))));
});

// A page of this build's origin asks the waiting worker to take over.
self.addEventListener('message', (event) => {
  if (event.data === 'tessel-isles:take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('tessel-isles-') &&
                                                          name !== CACHE)
          .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((kept) => kept || fetch(request))));
});
