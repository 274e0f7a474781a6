// The page's service worker: keeps the site's files (every file the build made) in a cache named
// after the build, so that after one visit the game starts with no network at all. Each file is
// fetched from the network first and kept; without a network the kept file is given. A new build
// has a new name (the build writes its files' digest below): on the next visit it is installed,
// keeps the new files and throws the old cache away.
const version = '@VERSION@';
const files = @FILES@;
const cacheName = 'grote-jorp-' + version;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    return cache.addAll(files.map(function (file) { return new Request(file, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith('grote-jorp-') && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      const copy = response.clone();
      caches.open(cacheName).then(function (cache) { return cache.put(request, copy); });
    }
    return response;
  }, function () {
    return caches.open(cacheName).then(function (cache) {
      return cache.match(request, { ignoreSearch: true }).then(function (kept) {
        if (kept) return kept;
        if (request.mode === 'navigate') return cache.match('./');
        return Response.error();
      });
    });
  }));
});
