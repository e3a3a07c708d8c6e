// The web edition's figures, for make bench (figures, not tests: nothing
// here fails on a slow run).
//   WebCommands: 100,000 typed lines played by the engine under node,
//     against the native game on the same input; goal: at most 2 times.
//   WebSite: the whole site, each file gzipped (the manual in the page, the
//     map's code, the service worker, the manifest and the icons included);
//     goal: at most 300 KB.
//   WebFirstPrompt: from navigation to the first prompt in headless
//     Chromium, for a new game and for a reload that resumes a game of 150
//     commands, at 1280x800 and in a phone's context (touch, 375x667);
//     reported.
//   WebCommandCost: in Chromium, the time of a command (typed, played,
//     shown) around the 2,000th against around the 10th, in three games
//     each in a new browser; goal: at most 1.5x.
//   WebUndoCost: in the last of those games, at the 2,000th command, Undo
//     (taken back, shown) against typing the line taken back again, in
//     turns; goal: at most 3x.
//   WebTypedAhead: 400 lines typed at once, all played; goal: at most 2 s.
//   WebResume: a reload that resumes a game of 2,000 commands, to the
//     first prompt; goal: under 1 s.
//   WebHugeText: a level whose first room has a 50 MB description, to the
//     first prompt in Chromium against the engine under node: time and
//     memory, reported.
//   WebOffline: from navigation to a new game's first prompt with the server
//     gone, the site from the service worker's cache, against the same over
//     the local server with no worker; goal: no slower.
//   WebShareLink: the link to the position before the walkthrough's Quit,
//     made by the page; its length, reported.
// Arguments: the site folder, the native game, and optionally which figures
// to take (a comma-separated list of commands, site, first-prompt, growing,
// huge, offline, share; all of them when not given).
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { loadEngine, play } from './engine.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const [siteArg, gameArg, onlyArg] = process.argv.slice(2);
const wanted = (figure) => !onlyArg || onlyArg.split(',').includes(figure);
const site = path.resolve(siteArg || path.join(root, 'build-web/site'));
const nativeGame = path.resolve(gameArg || path.join(root, 'bin/quillandrine'));
const shippedLevel = path.join(root, 'Resources/gameLevel.xml');
const rounds = 5;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const rows = [];

// A round of ten lines on the shipped station that ends where it began: the
// landing bay, the Battery Pack lying in the cargo hold.
const round = [
    'Examine Room',
    'Go East',
    'Take Battery Pack',
    'List Inventory',
    'Drop Battery Pack',
    'Examine Room',
    'Go West',
    'List Inventory',
    'Jump North',
    'Take',
];

async function webCommands() {
    const lines = [];
    while (lines.length < 100_000) lines.push(...round);
    const input = lines.map((line) => `${line}\n`).join('');
    const createQuill = loadEngine(path.join(site, 'quill.js'));
    const level = fs.readFileSync(shippedLevel);
    // Both sides must play the same game: the same bytes for a short script.
    const sample = lines.slice(0, 50);
    const web = await play(createQuill, { level: '/bench/gameLevel.xml', files: { '/bench/gameLevel.xml': level }, saves: '/bench', lines: sample, keepOpening: true });
    const transcript = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quill-bench-')), 'native.txt');
    spawnSync(nativeGame, [`--level=${shippedLevel}`, `--transcript=${transcript}`], {
        input: sample.map((one) => `${one}\n`).join(''),
    });
    const nativeText = fs.readFileSync(transcript, 'utf8');
    fs.rmSync(path.dirname(transcript), { recursive: true, force: true });
    // The native transcript ends the last prompt's line at the end of the input.
    if (web.output !== `${nativeText.replace(/\n$/, '')}{exit 0}\n`) {
        throw new Error('the web edition and the native game do not play the same game');
    }
    const webTimes = [];
    const nativeTimes = [];
    for (let i = 0; i < rounds; i++) {
        let start = process.hrtime.bigint();
        await play(createQuill, { level: '/bench/gameLevel.xml', files: { '/bench/gameLevel.xml': level }, saves: '/bench', lines, quiet: true });
        webTimes.push(Number(process.hrtime.bigint() - start) / 1e6);
        start = process.hrtime.bigint();
        execFileSync(nativeGame, [`--level=${shippedLevel}`], { input, stdio: ['pipe', 'ignore', 'ignore'] });
        nativeTimes.push(Number(process.hrtime.bigint() - start) / 1e6);
    }
    const ours = median(webTimes);
    const bound = median(nativeTimes);
    rows.push(['WebCommands (100,000 lines)', `${ours.toFixed(0)} ms`, `${bound.toFixed(0)} ms native`, (ours / bound).toFixed(2), 'at most 2']);
}

function webSite() {
    let gzipped = 0;
    for (const name of fs.readdirSync(site)) {
        gzipped += zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
    }
    const kb = gzipped / 1000;
    rows.push(['WebSite (gzipped)', `${kb.toFixed(1)} KB`, '300 KB', (kb / 300).toFixed(2), 'at most 1.0']);
}

async function firstPrompt(where, device) {
    const server = await startServer();
    const url = `http://127.0.0.1:${server.address().port}/`;
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quill-bench-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: '/usr/bin/chromium',
        headless: true,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
        ...device,
    });
    // The moment the page first waits for a line, on the page's own clock
    // (navigation starts at 0).
    await context.addInitScript(() => {
        window.quillPauseScale = 0;
        new MutationObserver(() => {
            if (document.body && document.body.dataset.state === 'reading' && window.quillFirstPrompt === undefined) {
                window.quillFirstPrompt = performance.now();
            }
        }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-state'] });
    });
    const page = await context.newPage();
    const measure = async (action) => {
        const times = [];
        for (let i = 0; i < rounds; i++) {
            await action();
            await page.waitForFunction(() => window.quillFirstPrompt !== undefined, null, { timeout: 120000 });
            times.push(await page.evaluate(() => window.quillFirstPrompt));
        }
        return median(times);
    };
    await page.goto(url);
    const fresh = await measure(async () => {
        await page.evaluate(() => indexedDB.deleteDatabase('quillandrine'));
        await page.goto(url);
    });
    // A game of 150 commands, typed, then reloads that resume it.
    await newGame(page);
    for (let i = 0; i < 150; i++) {
        const reads = await page.evaluate(() => Number(document.body.dataset.reads));
        await page.waitForFunction((n) => document.body.dataset.state === 'reading' && Number(document.body.dataset.reads) >= n, reads);
        await page.fill('#command', round[i % round.length]);
        await page.press('#command', 'Enter');
        await page.waitForFunction((n) => Number(document.body.dataset.reads) > n, reads);
    }
    const before = await page.locator('#transcript').textContent();
    const resumed = await measure(() => page.reload());
    const after = await page.locator('#transcript').textContent();
    if (after !== before) throw new Error('the reload did not resume the game of 150 commands');
    rows.push([`WebFirstPrompt (new game${where})`, `${fresh.toFixed(0)} ms`, '', '', 'reported']);
    rows.push([`WebFirstPrompt (resume 150 commands${where})`, `${resumed.toFixed(0)} ms`, '', '', 'reported']);
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
}

// A folder of generated levels, served beside the site.
const generated = fs.mkdtempSync(path.join(os.tmpdir(), 'quill-bench-levels-'));

function startServer() {
    const server = http.createServer((request, response) => {
        const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
        const inSite = path.join(site, path.basename(name));
        const file = fs.existsSync(inSite) ? inSite : path.join(generated, path.basename(name));
        if (!fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        const type = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' }[path.extname(file)];
        response.writeHead(200, { 'content-type': type || 'application/octet-stream' });
        fs.createReadStream(file).pipe(response);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- A game that grows: in-page typing, so that the figures are the page's ----

const chromiumArgs = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];

async function launch(options = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quill-bench-'));
    const context = await chromium.launchPersistentContext(profile, { executablePath: '/usr/bin/chromium', headless: true, args: chromiumArgs, ...options });
    await context.addInitScript(() => {
        window.quillPauseScale = 0;
        new MutationObserver(() => {
            if (document.body && document.body.dataset.state === 'reading' && window.quillFirstPrompt === undefined) {
                window.quillFirstPrompt = performance.now();
            }
        }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-state'] });
    });
    return { context, profile };
}

// Types the lines in the page, all at once or each after the answer to the
// one before; the time of each (ahead: of all), in ms.
function typeInPage(page, lines, ahead) {
    return page.evaluate(
        async ([all, atOnce]) => {
            const reads = () => Number(document.body.dataset.reads);
            const ready = (n) => ['reading', 'over'].includes(document.body.dataset.state) && reads() > n;
            const answered = (n) =>
                new Promise((resolve) => {
                    if (ready(n)) return resolve();
                    const observer = new MutationObserver(() => {
                        if (!ready(n)) return;
                        observer.disconnect();
                        resolve();
                    });
                    observer.observe(document.body, { attributes: true });
                });
            const input = document.getElementById('command');
            const form = document.getElementById('command-form');
            const submit = (line) => {
                input.value = line;
                form.requestSubmit();
            };
            const times = [];
            if (atOnce) {
                const start = performance.now();
                const first = reads();
                all.forEach(submit);
                await answered(first + all.length - 1);
                return [performance.now() - start];
            }
            // Between two commands the page gets a frame and its other
            // tasks (storage), as when a person types: not timed.
            const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
            for (const line of all) {
                const start = performance.now();
                const before = reads();
                submit(line);
                await answered(before);
                times.push(performance.now() - start);
                await nextFrame();
            }
            return times;
        },
        [lines, ahead]
    );
}

// New game, saying yes when the page asks first (a game in progress), then
// the new game's first prompt.
async function newGame(page) {
    await page.click('#new-game');
    if (await page.locator('#confirm[open]').count()) await page.click('#confirm-yes');
    await page.waitForFunction(() => document.body.dataset.state === 'reading');
}

const linesOf = (count) => Array.from({ length: count }, (_, i) => round[i % round.length]);
const waitForPrompt = (page) => page.waitForFunction(() => window.quillFirstPrompt !== undefined, null, { timeout: 600000 });

// One game of 2,010 commands in a browser of its own, typed one at a time:
// the median time of commands 5 to 25 and of 1,989 to 2,009 (counted from 0).
async function commandCost() {
    const server = await startServer();
    const { context, profile } = await launch();
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await waitForPrompt(page);
    const times = await typeInPage(page, linesOf(2010), false);
    const early = median(times.slice(5, 26));
    return { early, warm: median(times.slice(200, 221)), late: median(times.slice(1989, 2010)), page, context, profile, server };
}

async function closeGame({ context, profile, server }) {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
}

// The command's cost in three games (the figure is the median ratio), then
// the last of them resumed, and lines typed ahead in new games.
async function growingGame() {
    const games = [];
    for (let i = 0; i < 3; i++) {
        if (games.length > 0) await closeGame(games[games.length - 1]);
        games.push(await commandCost());
    }
    const ratios = games.map((game) => game.late / game.early);
    const early = median(games.map((game) => game.early));
    const late = median(games.map((game) => game.late));
    rows.push(['WebCommandCost (2,000th / 10th)', `${late.toFixed(1)} ms`, `${early.toFixed(1)} ms`, median(ratios).toFixed(2), 'at most 1.5']);
    // The first commands run before the browser has optimized the page's
    // code; commands 200 to 220 show the cost once it has.
    const warm = games.map((game) => `${(game.late / game.warm).toFixed(2)}`).join(', ');
    console.log(`WebCommandCost: the three games' ratios ${ratios.map((ratio) => ratio.toFixed(2)).join(', ')}; against commands 200 to 220: ${warm}`);
    const last = games[games.length - 1];
    const page = last.page;
    await undoCost(page);
    const resumes = [];
    for (let i = 0; i < rounds; i++) {
        await page.reload();
        await waitForPrompt(page);
        resumes.push(await page.evaluate(() => window.quillFirstPrompt));
    }
    if (!(await page.locator('#transcript').textContent()).includes(' > Take\n')) throw new Error('the reload did not resume the game');
    const resumed = median(resumes);
    rows.push(['WebResume (2,000 commands)', `${resumed.toFixed(0)} ms`, '1000 ms', (resumed / 1000).toFixed(2), 'under 1.0']);
    const ahead = [];
    for (let i = 0; i < rounds; i++) {
        await newGame(page);
        ahead.push((await typeInPage(page, linesOf(400), true))[0]);
    }
    const aheadTime = median(ahead);
    rows.push(['WebTypedAhead (400 lines)', `${aheadTime.toFixed(0)} ms`, '2000 ms', (aheadTime / 2000).toFixed(2), 'at most 1.0']);
    await closeGame(last);
}

// At the end of a game of 2,010 commands: Undo, then the line it took back
// typed again, 21 times; the median time of each, from the click or the
// submit to the next prompt, with the answer shown.
async function undoCost(page) {
    const line = round[(2010 - 1) % round.length];
    const { undo, command } = await page.evaluate(async (again) => {
        const reads = () => Number(document.body.dataset.reads);
        const answered = (n) =>
            new Promise((resolve) => {
                const ready = () => document.body.dataset.state === 'reading' && reads() > n;
                if (ready()) return resolve();
                const observer = new MutationObserver(() => {
                    if (!ready()) return;
                    observer.disconnect();
                    resolve();
                });
                observer.observe(document.body, { attributes: true });
            });
        const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        const timed = async (action) => {
            const start = performance.now();
            const before = reads();
            action();
            await answered(before);
            const time = performance.now() - start;
            await nextFrame();
            return time;
        };
        const input = document.getElementById('command');
        const times = { undo: [], command: [] };
        for (let i = 0; i < 21; i++) {
            times.undo.push(await timed(() => document.getElementById('undo').click()));
            times.command.push(
                await timed(() => {
                    input.value = again;
                    document.getElementById('command-form').requestSubmit();
                })
            );
        }
        return times;
    }, line);
    if (!(await page.locator('#transcript').textContent()).includes(`Taken back: ${line}\n`)) {
        throw new Error('Undo took nothing back');
    }
    const ours = median(undo);
    const bound = median(command);
    rows.push(['WebUndoCost (at the 2,000th command)', `${ours.toFixed(1)} ms`, `${bound.toFixed(1)} ms command`, (ours / bound).toFixed(2), 'at most 3']);
}

// ---- A huge text ----

function hugeLevel() {
    const level = fs.readFileSync(shippedLevel, 'utf8');
    const words = 'The walls of the landing bay are covered in scrawled notes. ';
    const text = words.repeat(Math.ceil(50e6 / words.length));
    const huge = level.replace(/(<room name='Landing Bay'>\s*<startRoom\/>\s*<description>)/, `$1${text}`);
    if (huge === level) throw new Error('no Landing Bay description in the shipped level');
    fs.writeFileSync(path.join(generated, 'huge.xml'), huge);
    return huge;
}

// The browser's processes' memory, in MB: the one holding the profile and
// every process under it. (-ww: piped, ps would cut each line at 80
// characters, before the profile's name.)
function browserMemory(profile) {
    const table = execFileSync('ps', ['-ww', '-eo', 'pid=,ppid=,rss=,args='], { encoding: 'utf8' }).trim().split('\n');
    const processes = table
        .map((row) => row.trim().match(/^(\d+)\s+(\d+)\s+(\d+)\s+(.*)$/))
        .filter(Boolean)
        .map(([, pid, ppid, rss, args]) => ({ pid, ppid, rss: Number(rss), args }));
    const ours = new Set(processes.filter((one) => one.args && one.args.includes(profile) && one.args.includes('chromium')).map((one) => one.pid));
    for (let grew = true; grew; ) {
        grew = false;
        for (const one of processes) if (ours.has(one.ppid) && !ours.has(one.pid)) ours.add(one.pid) && (grew = true);
    }
    return processes.filter((one) => ours.has(one.pid)).reduce((sum, one) => sum + one.rss, 0) / 1024;
}

async function hugeText() {
    const huge = hugeLevel();
    const createQuill = loadEngine(path.join(site, 'quill.js'));
    const before = process.memoryUsage().rss;
    let start = process.hrtime.bigint();
    await play(createQuill, { level: '/bench/huge.xml', files: { '/bench/huge.xml': Buffer.from(huge) }, saves: '/bench', lines: [], quiet: true });
    const nodeTime = Number(process.hrtime.bigint() - start) / 1e6;
    const nodeMemory = (process.memoryUsage().rss - before) / 1e6;
    const server = await startServer();
    const { context, profile } = await launch();
    const page = await context.newPage();
    const idle = browserMemory(profile);
    await page.goto(`http://127.0.0.1:${server.address().port}/?level=huge.xml`);
    await waitForPrompt(page);
    const pageTime = await page.evaluate(() => window.quillFirstPrompt);
    const pageMemory = browserMemory(profile) - idle;
    rows.push(['WebHugeText (50 MB) time', `${pageTime.toFixed(0)} ms`, `${nodeTime.toFixed(0)} ms node`, (pageTime / nodeTime).toFixed(2), 'reported']);
    rows.push(['WebHugeText (50 MB) memory', `${pageMemory.toFixed(0)} MB`, `${nodeMemory.toFixed(0)} MB node`, (pageMemory / nodeMemory).toFixed(2), 'reported']);
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
}

// ---- Without the network, and a position to share ----

// The first prompts of new games (their storage deleted before each), median.
async function newGamePrompts(page, url) {
    const times = [];
    for (let i = 0; i < rounds; i++) {
        await page.evaluate(() => new Promise((resolve) => {
            const request = indexedDB.deleteDatabase('quillandrine');
            request.onsuccess = request.onerror = request.onblocked = resolve;
        }));
        await page.goto(url);
        await waitForPrompt(page);
        times.push(await page.evaluate(() => window.quillFirstPrompt));
    }
    return median(times);
}

async function offlinePrompt() {
    const server = await startServer();
    const url = `http://127.0.0.1:${server.address().port}/`;
    const online = await launch({ serviceWorkers: 'block' });
    const onlinePage = await online.context.newPage();
    await onlinePage.goto(url);
    await waitForPrompt(onlinePage);
    const overServer = await newGamePrompts(onlinePage, url);
    await closeGame({ ...online, server: { close: () => {} } });
    const offline = await launch();
    const page = await offline.context.newPage();
    await page.goto(url);
    await waitForPrompt(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    const fromCache = await newGamePrompts(page, url);
    rows.push(['WebOffline (first prompt)', `${fromCache.toFixed(0)} ms`, `${overServer.toFixed(0)} ms server`, (fromCache / overServer).toFixed(2), 'at most 1.0']);
    await offline.context.close();
    fs.rmSync(offline.profile, { recursive: true, force: true });
}

async function shareLink() {
    const server = await startServer();
    const { context, profile } = await launch();
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await waitForPrompt(page);
    const walkthrough = fs.readFileSync(path.join(root, 'tests/walkthrough.txt'), 'utf8').split('\n').filter(Boolean);
    await typeInPage(page, walkthrough.slice(0, walkthrough.indexOf('Quit')), false);
    await page.click('#toggle-saves');
    await page.click('#copy-position');
    await page.waitForSelector('#position-link', { state: 'visible' });
    const link = await page.inputValue('#position-address');
    rows.push(['WebShareLink (walkthrough)', `${link.length} chars`, '', '', 'reported']);
    await closeGame({ context, profile, server });
}

// The engine under node rethrows any uncaught error from its own source, which
// node would then print whole: a failure is reported here, in one line.
try {
    if (wanted('commands')) await webCommands();
    if (wanted('site')) webSite();
    if (wanted('first-prompt')) {
        await firstPrompt('', { viewport: { width: 1280, height: 800 } });
        await firstPrompt(', phone', { viewport: { width: 375, height: 667 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    }
    if (wanted('growing')) await growingGame();
    if (wanted('huge')) await hugeText();
    if (wanted('offline')) await offlinePrompt();
    if (wanted('share')) await shareLink();
} catch (error) {
    console.error(`bench-web: ${error.stack}`);
    process.exit(1);
} finally {
    fs.rmSync(generated, { recursive: true, force: true });
}

const header = ['Figure', 'Ours', 'Bound', 'Ratio', 'Goal'];
const widths = header.map((h, i) => Math.max(h.length, ...rows.map((r) => r[i].length)));
const line = (cells) => cells.map((c, i) => c.padEnd(widths[i])).join('  ').trimEnd();
console.log(`\nThe web edition (median of ${rounds} runs)`);
console.log(line(header));
for (const row of rows) console.log(line(row));
