// The game goes with the player: the site without the network after one
// visit (its service worker), Chromium's install check, a new build taken
// at the next start, and the storage the browser is asked to keep.
// Each test has a server of its own, which it can take away or change.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { test } from 'node:test';
import {
    fixtures,
    nativeTranscript,
    newGame,
    openPage,
    site,
    transcriptOf,
    typeLines,
    types,
    waitForRead,
    web,
} from './harness.mjs';

// A server of the site in folder.current (which a test may change) at the
// path under (as a games site serves it), and of the fixtures under it;
// stop() takes it away, connections and all. served.base: its address, under included.
async function siteServer(folder, under = '/') {
    const served = { current: folder };
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://localhost');
        const inSite = url.pathname.startsWith(under) ? url.pathname.slice(under.length) : null;
        let file = null;
        if (inSite !== null && inSite.startsWith('fixtures/')) file = path.join(fixtures, path.basename(inSite));
        else if (inSite !== null) file = path.join(served.current, inSite === '' ? 'index.html' : path.normalize(inSite));
        if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404).end('not found');
            return;
        }
        response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
        fs.createReadStream(file).pipe(response);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    served.base = `http://127.0.0.1:${server.address().port}${under.slice(0, -1)}`;
    served.stop = () =>
        new Promise((resolve) => {
            server.closeAllConnections();
            server.close(resolve);
        });
    return served;
}

// Once the worker has cached the site (and the level of the address) and
// controls the page.
async function workerReady(page) {
    await page.waitForSelector('body[data-offline="ready"]', { state: 'attached' });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

async function waitForCaches(page, present, gone) {
    for (let tries = 0; tries < 600; tries++) {
        const names = await page.evaluate(() => caches.keys());
        if (present.every((name) => names.includes(name)) && !gone.some((name) => names.includes(name))) return;
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.fail(`the caches are not ${present} without ${gone}`);
}

async function reloaded(page) {
    await page.reload();
    return waitForRead(page);
}

const siteNoticeOf = (page) => page.locator('#site-notice').textContent();
const buildOf = (page) => page.evaluate(() => document.querySelector('script[src^="page.js"]').getAttribute('src'));

// The site with another build: the same files, their build renamed.
function changedSite() {
    const build = /page\.js\?v=([0-9a-f]{16})/.exec(fs.readFileSync(path.join(site, 'index.html'), 'utf8'))[1];
    const other = [...build].reverse().join('');
    const folder = fs.mkdtempSync(path.join(web.scratch, 'site-'));
    for (const name of fs.readdirSync(site)) {
        const bytes = fs.readFileSync(path.join(site, name));
        const changed = ['.html', '.js'].includes(path.extname(name)) && name !== 'quill.js';
        fs.writeFileSync(path.join(folder, name), changed ? bytes.toString('utf8').replaceAll(build, other) : bytes);
    }
    return { folder, build, other };
}

test('after one visit the game starts, plays, resumes, lists its saves and plays ?level= without the server, served from a sub-path; the install check finds nothing', async () => {
    const lines = ['Go East', 'Take Battery Pack', 'Save trip.xml', 'Go West'];
    const later = ['Load trip.xml', 'List Inventory'];
    const native = await nativeTranscript([...lines, ...later]);
    const levelLines = ['Help'];
    const nativeLevel = await nativeTranscript(levelLines, {
        level: 'station.xml',
        files: { 'station.xml': fs.readFileSync(path.join(fixtures, 'station.xml')) },
    });
    const server = await siteServer(site, '/games/quillandrine/');
    // The first visit plays a level of the site, read before the worker ran;
    // its tab stays open, so that the next one starts a game of its own.
    const levelPage = await openPage(`${server.base}/?level=fixtures/station.xml`);
    await waitForRead(levelPage);
    await workerReady(levelPage);
    const page = await openPage(`${server.base}/`);
    await waitForRead(page);
    await workerReady(page);
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller.scriptURL), `${server.base}/sw.js`);
    const cdp = await page.context().newCDPSession(page);
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    await cdp.detach();
    await newGame(page);
    await typeLines(page, lines);
    const played = await transcriptOf(page);
    await levelPage.close();

    await server.stop();
    await reloaded(page);
    assert.equal(await transcriptOf(page), played, 'the game resumed');
    await page.click('#toggle-saves');
    assert.equal(await page.locator('button[aria-label="Load trip.xml"]').count(), 1);
    await page.click('#toggle-saves');
    await typeLines(page, later);
    assert.equal(`${await transcriptOf(page)} > \n`, native.text);
    assert.deepEqual(page.missing, []);

    // A level played before comes from the worker's cache.
    const again = await openPage(`${server.base}/?level=fixtures/station.xml`);
    await newGame(again);
    await typeLines(again, levelLines);
    assert.equal(`${await transcriptOf(again)} > \n`, nativeLevel.text);
    await again.close();
    await page.close();
});

test('a new build is in use at the next start, says so in one line, and is what the worker keeps', async () => {
    const lines = ['Go East', 'Take Battery Pack', 'Go West', 'List Inventory'];
    const server = await siteServer(site);
    const page = await openPage(`${server.base}/`);
    await waitForRead(page);
    await workerReady(page);
    await newGame(page);
    await typeLines(page, lines.slice(0, 2));
    const played = await transcriptOf(page);
    assert.equal(await siteNoticeOf(page), '');

    const { folder, build, other } = changedSite();
    server.current = folder;
    await reloaded(page);
    assert.equal(await buildOf(page), `page.js?v=${other}`);
    assert.equal(await siteNoticeOf(page), 'A new version of the game is in use.');
    assert.equal(await transcriptOf(page), played, 'the game resumed');
    // The new build's worker has cached its files, and the old build's are gone.
    await waitForCaches(page, [`quillandrine-site-${other}`], [`quillandrine-site-${build}`]);

    // Said once; and the new build plays on without the server.
    await server.stop();
    await reloaded(page);
    assert.equal(await buildOf(page), `page.js?v=${other}`);
    assert.equal(await siteNoticeOf(page), '');
    await typeLines(page, lines.slice(2));
    const native = await nativeTranscript(lines);
    assert.equal(`${await transcriptOf(page)} > \n`, native.text);
    await page.close();
});

// The browser's answer, set through the DevTools protocol for the page's
// origin; it holds while the session that set it stays open.
async function setKeeping(page, origin, setting) {
    const cdp = await page.context().newCDPSession(page);
    const { targetInfo } = await cdp.send('Target.getTargetInfo');
    await cdp.send('Browser.setPermission', {
        permission: { name: 'persistent-storage' },
        setting,
        origin,
        browserContextId: targetInfo.browserContextId,
    });
    return cdp;
}

const keptText = (page) => page.locator('#saves-kept').textContent();
const persistCalls = (page) => page.evaluate(() => window.quillPersistCalls);

// A page of the site whose calls of navigator.storage.persist are counted,
// the browser's answer set before it loads.
async function keepingPage(origin, setting) {
    const page = await web.context.newPage();
    page.keeping = await setKeeping(page, origin, setting);
    await page.addInitScript(() => {
        window.quillPersistCalls = 0;
        const persist = StorageManager.prototype.persist;
        StorageManager.prototype.persist = function () {
            window.quillPersistCalls += 1;
            return persist.call(this);
        };
    });
    await page.goto(`${origin}/`);
    return page;
}

for (const { setting, kept, asked, shown, notice } of [
    // Agreed before: nothing to ask.
    { setting: 'granted', kept: 'true', asked: 0, shown: 'This browser has agreed to keep these saves.', notice: '' },
    {
        setting: 'denied',
        kept: 'false',
        asked: 1,
        shown: 'This browser may clear these saves when it runs short of space: Download keeps a copy of one on your device.',
        notice: 'This browser would not promise to keep your saves: download the ones you want to keep (Saves).',
    },
]) {
    test(`storage the browser keeps, ${setting}: asked at the first save, never at load, and shown in the Saves panel`, async () => {
        const server = await siteServer(site);
        const page = await keepingPage(server.base, setting);
        await waitForRead(page);
        await typeLines(page, ['Go East', 'Examine Room']);
        assert.equal(await persistCalls(page), 0, 'not asked at load, nor after two commands');
        assert.equal(await page.evaluate(() => document.body.dataset.persisted), setting === 'granted' ? 'true' : 'unasked');
        await typeLines(page, ['Save kept.xml']);
        await page.waitForFunction(([want, calls]) => document.body.dataset.persisted === want && window.quillPersistCalls === calls, [kept, asked]);
        await page.click('#toggle-saves');
        assert.equal(await keptText(page), shown);
        assert.equal(await siteNoticeOf(page), notice);
        // Said once: the next page asks again after a few commands, and says nothing.
        await reloaded(page);
        await typeLines(page, ['Go West', 'Go East', 'Go West', 'Go East', 'Go West']);
        await page.waitForFunction(([want, calls]) => document.body.dataset.persisted === want && window.quillPersistCalls === calls, [kept, asked]);
        assert.equal(await siteNoticeOf(page), '');
        await page.keeping.detach();
        await page.close();
        await server.stop();
    });
}

test('storage found cleared is said once', async () => {
    const server = await siteServer(site);
    const page = await openPage(`${server.base}/`);
    await typeLines(page, ['Save gone.xml']);
    await page.evaluate(
        () =>
            new Promise((resolve, reject) => {
                // The page's own connection is closed by the reload that follows.
                const request = indexedDB.deleteDatabase('quillandrine');
                request.onsuccess = resolve;
                request.onerror = reject;
                request.onblocked = resolve;
            })
    );
    await reloaded(page);
    assert.equal(await siteNoticeOf(page), 'The browser has cleared its storage for this page: the saves it kept are gone.');
    await reloaded(page);
    assert.equal(await siteNoticeOf(page), '');
    await page.close();
    await server.stop();
});
