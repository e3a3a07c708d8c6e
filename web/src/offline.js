// The game without the network: the site's service worker (sw.js), which
// keeps the files of this build, and the one line that says a new build is
// in use. From file://, where the browser runs no worker, the page plays as
// it always did; so does a site that refuses the worker.
import { BUILD } from './record.js';
import { siteNotice } from './dom.js';

const BUILDS_KEY = 'quillandrine.builds';
// The builds this browser has played, newest last: a page that comes from
// an older cache, once, is not announced as new.
const KEPT_BUILDS = 5;

// The worker's cache of levels read with ?level= (sw.js keeps each one it
// sees read; a level read before the worker ran is put there from here).
const LEVELS_CACHE = 'quillandrine-levels';

// Once the worker runs, with the level of the address kept too, the page's
// body says so (data-offline="ready"), for scripts that drive the page.
export async function keepForOffline(level) {
  if (!('serviceWorker' in navigator) || !['http:', 'https:'].includes(location.protocol)) return;
  try {
    await navigator.serviceWorker.register('sw.js');
    await navigator.serviceWorker.ready;
    if (level && level.source === 'url') await keepLevel(level);
    document.body.dataset.offline = 'ready';
  } catch (e) {
    // a site or a browser that runs no worker: the page plays online
  }
}

async function keepLevel(level) {
  const cache = await caches.open(LEVELS_CACHE);
  if (await cache.match(level.url)) return;
  await cache.put(level.url, new Response(level.text, { headers: { 'content-type': 'application/xml' } }));
}

function playedBuilds() {
  try {
    const kept = JSON.parse(localStorage.getItem(BUILDS_KEY) || '[]');
    return Array.isArray(kept) ? kept.filter((one) => typeof one === 'string') : [];
  } catch (e) {
    return [];
  }
}

// Said once, at the first start of a build after another one.
export function sayWhenUpdated() {
  const builds = playedBuilds();
  if (builds.includes(BUILD)) return;
  if (builds.length > 0) siteNotice('A new version of the game is in use.');
  try {
    localStorage.setItem(BUILDS_KEY, JSON.stringify([...builds, BUILD].slice(-KEPT_BUILDS)));
  } catch (e) {
    // a closed storage: said again at the next start
  }
}
