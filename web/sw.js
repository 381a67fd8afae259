// The page's offline copy: every file of the game is kept in the cache as it was last fetched.
// The network is asked first, so a new build is picked up when online; without a network the
// cached copy starts the game.
const CACHE = 'holdout';
const FILES = ['./', 'index.html', 'holdout.js', 'holdout.wasm', 'holdout.data', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    fetch(event.request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(event.request, copy));
        }
        return response;
      })
      .catch(() => caches.match(event.request, {ignoreSearch: true}).then((hit) => hit || Response.error())));
});
