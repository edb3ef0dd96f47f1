// SPDX-License-Identifier: GPL-3.0-or-later
// The page offline: the first visit keeps every file of the site in a cache
// named after the build, so any address (any seed, any size) opens without a
// network afterwards. A new build brings a new name; the old cache goes.

const version = '@LABYRINTH_SITE_VERSION@';
const cacheName = `labyrinth-${version}`;
// What the page loads: its stylesheet and scripts are inside index.html;
// the style section's script and module come when it is first opened.
const files = ['./', 'index.html', 'labyrinth.wasm', 'labyrinth.svg', 'manifest.webmanifest', 'styles.js', 'styled-module.js',
  'labyrinth-styles.wasm'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('labyrinth-') && name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The address's query only says which maze to show: every page of the site
// is index.html. The network first, so a new build shows at once; the cache
// when there is none.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  const cached = () =>
    caches.open(cacheName).then((cache) =>
      request.mode === 'navigate' ? cache.match('index.html') : cache.match(request, { ignoreSearch: true }));
  event.respondWith(
    fetch(request).catch(() => cached().then((response) => response ?? Response.error())),
  );
});
