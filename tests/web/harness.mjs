// What the browser tests share: a server for the site (and for levels that
// are slow, never answer or lead elsewhere), Debian's Chromium driven by
// Playwright, the native game for the expected transcripts, and the steps
// of driving the page.
//
// Environment: QUILL_SITE (the built site), QUILL_GAME (the native game),
// QUILL_OUTPUT (where the screenshots go).
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import AxeBuilder from '@axe-core/playwright';
import { chromium } from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = path.resolve(process.env.QUILL_SITE || path.join(root, 'build-web/site'));
export const nativeGame = path.resolve(process.env.QUILL_GAME || path.join(root, 'bin/quillandrine'));
export const output = path.resolve(process.env.QUILL_OUTPUT || path.join(root, 'build-web/screenshots'));
export const shippedLevel = path.join(root, 'Resources/gameLevel.xml');
export const fixtures = path.join(root, 'tests/fixtures');

const chromiumFlags = [
    '--headless',
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
];

// Set up before the tests: web.origin, web.elsewhere (another origin),
// web.context (the browser), web.scratch (a folder for files).
export const web = {};
let server;
let otherServer;
let profile;
// A browser for pages in a context of their own (a device, storage of
// their own), started when a test first asks for one.
let deviceBrowser;

export const types = {
    '.html': 'text/html',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.xml': 'application/xml',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};

// Besides the site and the fixtures: /slow/NAME answers with the fixture
// after a wait (?ms=), /never/ never answers, /elsewhere/NAME redirects to
// the fixture on another origin (which lets any page read it).
function serve(request, response) {
    const url = new URL(request.url, 'http://localhost');
    if (url.pathname.startsWith('/never/')) return;
    if (url.pathname.startsWith('/slow/')) {
        const wait = Number(url.searchParams.get('ms') || 3000);
        setTimeout(() => serveFile(path.join(fixtures, path.basename(url.pathname)), response), wait);
        return;
    }
    if (url.pathname.startsWith('/elsewhere/')) {
        response.writeHead(302, { location: `${web.elsewhere}/fixtures/${path.basename(url.pathname)}` }).end();
        return;
    }
    if (url.pathname.startsWith('/fixtures/')) {
        serveFile(path.join(fixtures, path.basename(url.pathname)), response);
        return;
    }
    const file = path.join(site, url.pathname === '/' ? 'index.html' : path.normalize(url.pathname));
    serveFile(file.startsWith(site) ? file : null, response);
}

function serveFile(file, response) {
    if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404).end('not found');
        return;
    }
    response.writeHead(200, {
        'content-type': types[path.extname(file)] || 'application/octet-stream',
        'access-control-allow-origin': '*',
    });
    fs.createReadStream(file).pipe(response);
}

async function listen(handler) {
    const one = http.createServer(handler);
    await new Promise((resolve) => one.listen(0, '127.0.0.1', resolve));
    return one;
}

before(async () => {
    fs.mkdirSync(output, { recursive: true });
    web.scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quill-web-'));
    server = await listen(serve);
    web.origin = `http://127.0.0.1:${server.address().port}`;
    // The same address by another name is another origin.
    otherServer = await listen(serve);
    web.elsewhere = `http://localhost:${otherServer.address().port}`;
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quill-chromium-'));
    web.context = await chromium.launchPersistentContext(profile, {
        executablePath: '/usr/bin/chromium',
        headless: true,
        args: chromiumFlags,
        acceptDownloads: true,
        viewport: { width: 1280, height: 800 },
    });
});

after(async () => {
    await web.context?.close();
    await deviceBrowser?.close();
    server?.closeAllConnections?.();
    server?.close();
    otherServer?.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(web.scratch, { recursive: true, force: true });
});

// ---- The native game ----

// The native game's transcript for these lines, played in a fresh folder with
// the given files in it; the folder is returned too.
export async function nativeTranscript(lines, { level = shippedLevel, files = {} } = {}) {
    const folder = fs.mkdtempSync(path.join(web.scratch, 'native-'));
    for (const [name, content] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), content);
    const transcript = path.join(folder, '..', `${path.basename(folder)}.txt`);
    const errors = await new Promise((resolve) => {
        const child = execFile(
            nativeGame,
            [`--level=${level}`, `--transcript=${transcript}`],
            { cwd: folder },
            (error, stdout, stderr) => resolve(String(stderr))
        );
        // A refused level ends the game before it reads a line: no EPIPE then.
        child.stdin.on('error', () => {});
        child.stdin.end(lines.map((line) => `${line}\n`).join(''));
    });
    const text = fs.existsSync(transcript) ? fs.readFileSync(transcript, 'utf8') : '';
    return { text, errors, folder };
}

// ---- Driving the page ----

// The desk's and the phone's contexts, for openPage's device.
export const DESK = { viewport: { width: 1280, height: 800 } };
export const PHONE = { viewport: { width: 375, height: 667 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

// A page in the shared browser, or with a device in a context of its own
// (closed with page.context().close()). page.missing lists the addresses
// that answered with an error.
export async function openPage(url = `${web.origin}/`, { pauseScale = 0.02, viewport, device } = {}) {
    const page = device ? await newDevicePage(device) : await web.context.newPage();
    if (viewport) await page.setViewportSize(viewport);
    page.missing = [];
    page.on('response', (response) => {
        if (response.status() >= 400) page.missing.push(response.url());
    });
    await page.addInitScript((scale) => {
        window.quillPauseScale = scale;
    }, pauseScale);
    await page.goto(url);
    return page;
}

async function newDevicePage(device) {
    deviceBrowser ??= await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: chromiumFlags });
    const context = await deviceBrowser.newContext(device);
    return context.newPage();
}

export const readsOf = (page) => page.evaluate(() => Number(document.body.dataset.reads || 0));

export async function waitForRead(page, after = 0) {
    await page.waitForFunction(
        (count) =>
            ['over', 'refused'].includes(document.body.dataset.state) ||
            (document.body.dataset.state === 'reading' && Number(document.body.dataset.reads) > count),
        after,
        { timeout: 60000 }
    );
    return Number(await page.evaluate(() => document.body.dataset.reads));
}

export async function typeLines(page, lines) {
    let reads = await waitForRead(page);
    for (const line of lines) {
        await page.fill('#command', line);
        await page.press('#command', 'Enter');
        reads = await waitForRead(page, reads);
    }
}

// Lines typed fast, as pasted: the game plays them without waiting.
export async function typeAhead(page, lines) {
    if (lines.length === 0) return;
    const reads = await waitForRead(page);
    await page.evaluate((all) => {
        const input = document.getElementById('command');
        for (const line of all) {
            input.value = line;
            document.getElementById('command-form').requestSubmit();
        }
    }, lines);
    await waitForRead(page, reads + lines.length - 1);
}

export const transcriptOf = (page) => page.locator('#transcript').evaluate((node) => node.textContent);
export const stateOf = (page) => page.evaluate(() => document.body.dataset.state);

export async function newGame(page) {
    const reads = Number(await page.evaluate(() => document.body.dataset.reads || 0));
    await page.click('#new-game');
    // A game in progress is not thrown away without asking.
    if (await page.locator('#confirm[open]').count()) await page.click('#confirm-yes');
    await waitForRead(page, reads);
}

export async function expectNoViolations(page, when) {
    const results = await new AxeBuilder({ page }).analyze();
    const found = results.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.length})`);
    assert.deepEqual(found, [], `axe-core found violations ${when}`);
}

export async function screenshot(page, name) {
    await page.screenshot({ path: path.join(output, `${name}.png`) });
}

// Open level… says what a level is first; its Choose button opens the picker.
export async function chooseFile(page, button, file) {
    const click = async () => {
        await page.click(button);
        if (await page.locator('#level-dialog[open]').count()) await page.click('#choose-level');
    };
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), click()]);
    await chooser.setFiles(file);
}


// Runs change(stores, arg) in the page on the game's database, in one
// transaction over its stores (saves, games, lines, files), and waits for it.
export function changeStorage(page, change, arg = null) {
    return page.evaluate(
        ([source, value]) =>
            new Promise((resolve, reject) => {
                const open = indexedDB.open('quillandrine');
                open.onerror = () => reject(open.error);
                open.onsuccess = () => {
                    const db = open.result;
                    const names = ['saves', 'games', 'lines', 'files'];
                    const transaction = db.transaction(names, 'readwrite');
                    const stores = Object.fromEntries(names.map((name) => [name, transaction.objectStore(name)]));
                    new Function('stores', 'arg', `(${source})(stores, arg);`)(stores, value);
                    transaction.oncomplete = () => {
                        db.close();
                        resolve();
                    };
                    transaction.onerror = () => reject(transaction.error);
                };
            }),
        [change.toString(), arg]
    );
}

// The id of the game the page's tab plays.
export const gameIdOf = (page) => page.evaluate(() => sessionStorage.getItem('quillandrine.game'));
