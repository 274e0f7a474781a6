// The page's service worker: keeps the site's files, one build at a time, so that after one visit
// the game starts at once with no network, a dead one or a slow one.
// - Each build's files go into a cache of their own, named after the build (the build writes its
//   version and every file's SHA-256 below). The page registers it once its title card shows;
//   the install takes each file as the browser already has it (its HTTP cache, from the page's
//   own loading) when that is this build's, else from the network, checks every one against its digest, and only then puts them in: the cache is the
//   whole build, or the install fails and leaves no cache behind.
// - The build's files are answered from the cache first; the network is not asked. The browser
//   looks for a newer worker on its own, in the background; once that one has installed its whole
//   build it takes over, and the next start uses it.
// - A page that started on an older build goes on with that build's files to its end; the older
//   caches go once no such page is left. Nothing is ever put into a cache outside the install.
const version = '@VERSION@';
const files = @FILES@;
const prefix = 'grote-jorp-';
const cacheName = prefix + version;

// The pages that were open when this worker took over, and the caches of the builds they started
// on; whether older caches may be left to forget (also after this worker was stopped and started
// again, which forgets these sets).
const olderPages = new Set();
let olderCaches = [];
let olderLeft = true;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// One file of this build: the browser's copy when it is this build's, else the network's. The
// copy is taken as it is, not checked with the server first ('force-cache'): the page has just
// loaded it, and its digest tells whether it is this build's, whether the server sends
// validators or not. So a first visit downloads each file once.
async function fetchFile(file) {
  for (const cache of ['force-cache', 'reload']) {
    const response = await fetch(new Request(file.url, { cache }));
    if (!response.ok) continue;
    const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
    if (digest === file.sha256) return response;
  }
  throw new Error(`${file.url} of build ${version} is not to be had`);
}

async function install() {
  // What an install cut off before left, if anything.
  await caches.delete(cacheName);
  try {
    const responses = await Promise.all(files.map(fetchFile));
    const cache = await caches.open(cacheName);
    await Promise.all(files.map((file, i) => cache.put(file.url, responses[i])));
  } catch (error) {
    await caches.delete(cacheName);
    throw error;
  }
  await self.skipWaiting();
}

async function activate() {
  olderCaches = (await caches.keys()).filter((name) => name.startsWith(prefix) && name !== cacheName);
  olderLeft = true;
  const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  for (const page of pages) olderPages.add(page.id);
  await forgetOlderBuilds();
  await self.clients.claim();
}

// The older builds' caches go once none of the pages that started on them is open.
async function forgetOlderBuilds() {
  const open = new Set((await self.clients.matchAll({ type: 'window', includeUncontrolled: true })).map((page) => page.id));
  for (const id of olderPages) if (!open.has(id)) olderPages.delete(id);
  if (olderPages.size > 0) return;
  const names = (await caches.keys()).filter((name) => name.startsWith(prefix) && name !== cacheName);
  olderCaches = [];
  olderLeft = false;
  await Promise.all(names.map((name) => caches.delete(name)));
}

async function respond(event) {
  const request = event.request;
  const navigate = request.mode === 'navigate';
  const names = !navigate && olderPages.has(event.clientId) ? olderCaches : [cacheName];
  for (const name of names) {
    const kept = await caches.match(request, { cacheName: name, ignoreSearch: true }) ||
      (navigate ? await caches.match('./', { cacheName: name }) : undefined);
    if (kept) return kept;
  }
  return fetch(request);
}

self.addEventListener('install', (event) => event.waitUntil(install()));
self.addEventListener('activate', (event) => event.waitUntil(activate()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (olderLeft) event.waitUntil(forgetOlderBuilds());
  event.respondWith(respond(event));
});
