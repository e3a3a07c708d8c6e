// The web edition's figures, for make bench (figures, not tests: nothing
// here fails on a slow run).
//   WebCommands: 100,000 typed lines played by the engine under node,
//     against the native game on the same input; goal: at most 2 times.
//   WebSite: the whole site, each file gzipped (the manual in the page and
//     the map's code included); goal: at most 300 KB.
//   WebFirstPrompt: from navigation to the first prompt in headless
//     Chromium, for a new game and for a reload that resumes a game of 150
//     commands, at 1280x800 and in a phone's context (touch, 375x667);
//     reported.
// Arguments: the site folder, the native game.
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
const [siteArg, gameArg] = process.argv.slice(2);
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
    const server = http.createServer((request, response) => {
        const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
        const file = path.join(site, path.basename(name));
        if (!fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        const type = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' }[path.extname(file)];
        response.writeHead(200, { 'content-type': type || 'application/octet-stream' });
        fs.createReadStream(file).pipe(response);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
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
    await page.click('#new-game');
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

await webCommands();
webSite();
await firstPrompt('', { viewport: { width: 1280, height: 800 } });
await firstPrompt(', phone', { viewport: { width: 375, height: 667 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });

const header = ['Figure', 'Ours', 'Bound', 'Ratio', 'Goal'];
const widths = header.map((h, i) => Math.max(h.length, ...rows.map((r) => r[i].length)));
const line = (cells) => cells.map((c, i) => c.padEnd(widths[i])).join('  ').trimEnd();
console.log(`\nThe web edition (median of ${rounds} runs)`);
console.log(line(header));
for (const row of rows) console.log(line(row));
