// The site's service worker: after one visit the game starts and plays
// without the network.
// - Each build of the site has a cache of its own, filled whole when its
//   worker installs, so that the files served together are of one build.
//   The page names its files with the build (page.js?v=BUILD): a file of
//   this build is served from the cache.
// - The page itself is asked of the network first, so that a new build is
//   in use at the next start; without an answer in a few seconds it comes
//   from the cache.
// - A level read with ?level= is kept as it is read, for a later game
//   without the network.
// tools/web/site.sh fills in the build and its files.
const BUILD = '@QUILL_BUILD@';
const FILES = ['@QUILL_FILES@'];
const SITE_PREFIX = 'quillandrine-site-';
const SITE_CACHE = SITE_PREFIX + BUILD;
const LEVELS_CACHE = 'quillandrine-levels';
const KEPT_LEVELS = 50;
const PAGE_WAIT_MS = 4000;

const scope = () => self.registration.scope;
const inScope = (file) => new URL(file, scope()).href;

self.addEventListener('install', (event) => {
  // From the server, never from the browser's HTTP cache, which may hold an older build's files.
  const requests = FILES.map((file) => new Request(inScope(file), { cache: 'reload' }));
  event.waitUntil(
    caches
      .open(SITE_CACHE)
      .then((cache) => cache.addAll(requests))
      .then(() => self.skipWaiting())
  );
});

self.addEventListener('activate', (event) => {
  const old = (name) => name.startsWith(SITE_PREFIX) && name !== SITE_CACHE;
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter(old).map((name) => caches.delete(name))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    if (isThePage(url)) event.respondWith(thePage(request));
    return;
  }
  event.respondWith(
    fromSite(request).then((found) => found || (request.destination === '' ? aLevel(request) : anotherBuild(request)))
  );
});

function isThePage(url) {
  const path = new URL(scope()).pathname;
  return url.pathname === path || url.pathname === `${path}index.html`;
}

const fromSite = (request) => caches.open(SITE_CACHE).then((cache) => cache.match(request));

function withinTime(promise, milliseconds) {
  return new Promise((resolve, reject) => {
    setTimeout(() => reject(new Error('no answer in time')), milliseconds);
    promise.then(resolve, reject);
  });
}

async function thePage(request) {
  try {
    const response = await withinTime(fetch(request), PAGE_WAIT_MS);
    if (response.ok) return response;
    return (await fromSite(inScope('index.html'))) || response;
  } catch (e) {
    return (await fromSite(inScope('index.html'))) || Response.error();
  }
}

// A level: from the network, kept when it came from this site without a
// detour; from the cache when the network fails.
async function aLevel(request) {
  try {
    const response = await fetch(request);
    if (response.ok && response.type === 'basic' && !response.redirected) {
      keepLevel(request, response.clone()).catch(() => {});
    }
    return response;
  } catch (e) {
    const kept = await caches.open(LEVELS_CACHE).then((cache) => cache.match(request));
    if (kept) return kept;
    throw e;
  }
}

async function keepLevel(request, response) {
  const cache = await caches.open(LEVELS_CACHE);
  await cache.put(request, response);
  const keys = await cache.keys();
  // Keys come oldest first.
  await Promise.all(keys.slice(0, Math.max(0, keys.length - KEPT_LEVELS)).map((key) => cache.delete(key)));
}

// A file of another build (a page newer than this worker): from the
// network, else this build's file of that name.
async function anotherBuild(request) {
  try {
    return await fetch(request);
  } catch (e) {
    const cache = await caches.open(SITE_CACHE);
    const same = await cache.match(request, { ignoreSearch: true });
    if (same) return same;
    throw e;
  }
}
