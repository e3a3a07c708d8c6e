// The page on a phone and from the first screen: suggestions to tap, the
// phone layout, the How to play and Map panels, the win panel, confirmations
// and focus. In Debian's Chromium driven by Playwright, at 1280x800 and in a
// phone context (touch, 375x667); transcripts are compared with the native
// game's.
//
// Environment: QUILL_SITE (the built site), QUILL_GAME (the native game),
// QUILL_OUTPUT (where the screenshots go).
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import AxeBuilder from '@axe-core/playwright';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.env.QUILL_SITE || path.join(root, 'build-web/site'));
const nativeGame = path.resolve(process.env.QUILL_GAME || path.join(root, 'bin/quillandrine'));
const output = path.resolve(process.env.QUILL_OUTPUT || path.join(root, 'build-web/screenshots'));
const shippedLevel = path.join(root, 'Resources/gameLevel.xml');
const fixtures = path.join(root, 'tests/fixtures');

const DESK = { viewport: { width: 1280, height: 800 } };
const PHONE = { viewport: { width: 375, height: 667 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

let server;
let origin;
let browser;
let scratch;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.xml': 'application/xml', '.svg': 'image/svg+xml' };

function serve(request, response) {
    const url = new URL(request.url, 'http://localhost');
    const fixture = url.pathname.startsWith('/fixtures/');
    const file = fixture
        ? path.join(fixtures, path.basename(url.pathname))
        : path.join(site, url.pathname === '/' ? 'index.html' : path.normalize(url.pathname));
    if (!(file.startsWith(site) || fixture) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404).end('not found');
        return;
    }
    response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
}

before(async () => {
    fs.mkdirSync(output, { recursive: true });
    scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quill-phone-'));
    server = http.createServer(serve);
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    origin = `http://127.0.0.1:${server.address().port}`;
    browser = await chromium.launch({
        executablePath: '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
    });
});

after(async () => {
    await browser?.close();
    server?.close();
    fs.rmSync(scratch, { recursive: true, force: true });
});

// The native game's transcript for these lines, on a level in a fresh folder.
async function nativeTranscript(lines, level = shippedLevel) {
    const folder = fs.mkdtempSync(path.join(scratch, 'native-'));
    fs.copyFileSync(level, path.join(folder, path.basename(level)));
    const transcript = path.join(folder, 'transcript.txt');
    await new Promise((resolve) => {
        const child = execFile(nativeGame, [`--level=${path.basename(level)}`, `--transcript=${transcript}`],
            { cwd: folder }, resolve);
        // A refused level ends the game before it reads a line: no EPIPE then.
        child.stdin.on('error', () => {});
        child.stdin.end(lines.map((line) => `${line}\n`).join(''));
    });
    return fs.readFileSync(transcript, 'utf8');
}

// A page in a context of its own (its own storage), with the pauses shortened.
async function openPage(device, address = '/') {
    const context = await browser.newContext(device);
    const page = await context.newPage();
    const missing = [];
    page.on('response', (response) => {
        if (response.status() >= 400) missing.push(response.url());
    });
    await page.addInitScript(() => {
        window.quillPauseScale = 0.02;
    });
    await page.goto(origin + address);
    page.missing = missing;
    return page;
}

const reads = (page) => page.evaluate(() => Number(document.body.dataset.reads || 0));

async function waitForRead(page, after = -1) {
    await page.waitForFunction(
        (count) =>
            ['over', 'refused'].includes(document.body.dataset.state) ||
            (document.body.dataset.state === 'reading' && Number(document.body.dataset.reads) > count),
        after,
        { timeout: 60000 }
    );
    return reads(page);
}

async function typeLines(page, lines) {
    let count = await waitForRead(page);
    for (const line of lines) {
        await page.fill('#command', line);
        await page.press('#command', 'Enter');
        count = await waitForRead(page, count);
    }
}

const transcriptOf = (page) => page.locator('#transcript').evaluate((node) => node.textContent);
const statusOf = (page) => page.locator('#status-text').textContent();

async function expectNoViolations(page, when) {
    const results = await new AxeBuilder({ page }).analyze();
    const found = results.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.length})`);
    assert.deepEqual(found, [], `axe-core found violations ${when}`);
}

async function screenshot(page, name) {
    await page.screenshot({ path: path.join(output, `${name}.png`) });
}

// The map's state as the page shows it: the rooms listed, the one marked.
async function mapShown(page) {
    return page.evaluate(() => ({
        listed: [...document.querySelectorAll('#map-list li')].map((li) => li.textContent),
        marked: [...document.querySelectorAll('#map-svg .map-here text')].map((text) => text.textContent),
        drawn: document.querySelectorAll('#map-svg .map-room').length,
    }));
}

// ---- The tests ----

const walkthrough = fs.readFileSync(path.join(root, 'tests/walkthrough.txt'), 'utf8').split('\n').filter(Boolean);

test('on a phone the walkthrough plays by tapping suggestions, and its transcript is the console game\'s', async () => {
    const native = nativeTranscript(walkthrough);
    const page = await openPage(PHONE);
    let count = await waitForRead(page);
    let tapped = 0;
    let whole = 0;
    for (const line of walkthrough) {
        // Tap while a suggestion holds more of the line; type only the rest.
        for (;;) {
            const typed = await page.inputValue('#command');
            const lines = await page.locator('#suggestions button').evaluateAll((buttons) => buttons.map((b) => b.dataset.line));
            const next = lines.find((one) => one.length > typed.length && line.startsWith(one));
            if (!next) break;
            await page.locator(`#suggestions button[data-line="${next.replace(/"/g, '\\"')}"]`).tap();
            tapped += 1;
        }
        if ((await page.inputValue('#command')) === line) whole += 1;
        else await page.fill('#command', line);
        await page.locator('#send').tap();
        count = await waitForRead(page, count);
    }
    assert.equal(await transcriptOf(page), await native);
    // Every command of the walkthrough but the answers to prompts that are not
    // commands (Quit's Y) was made by taps alone.
    assert.ok(whole >= walkthrough.length - 1, `${whole} of ${walkthrough.length} lines made by taps`);
    assert.ok(tapped >= walkthrough.length);
    await page.context().close();
});

test('suggestions follow what is typed, as Tab does, and Send sends', async () => {
    const page = await openPage(DESK);
    await waitForRead(page);
    const shown = () => page.locator('#suggestions button').evaluateAll((b) => b.map((one) => one.dataset.line));
    assert.deepEqual((await shown()).slice(0, 3), ['Activate ', 'Attack ', 'Drop ']);
    await page.fill('#command', 'Go ');
    await page.waitForFunction(() => document.querySelector('#suggestions button')?.dataset.line === 'Go East');
    assert.deepEqual(await shown(), ['Go East', 'Go North']);
    await page.fill('#command', 'He');
    await page.waitForFunction(() => document.querySelector('#suggestions button')?.dataset.line === 'Help');
    // By keyboard: a suggestion is a button in the tab order after Send.
    await page.click('#suggestions button');
    assert.equal(await page.inputValue('#command'), 'Help');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'command');
    const count = await reads(page);
    await page.click('#send');
    await waitForRead(page, count);
    assert.match(await transcriptOf(page), / > Help\n/);
    await page.context().close();
});

test('when the on-screen keyboard shrinks the view, the newest answer stays in sight', async () => {
    const page = await openPage(PHONE);
    await typeLines(page, ['Examine Room', 'Go East', 'Examine Room', 'Go West', 'Examine Room']);
    const lastLineVisible = () => page.evaluate(() => {
        const transcript = document.getElementById('transcript');
        // The transcript's newest span: text goes in as blocks of spans.
        const newest = transcript.lastElementChild;
        const last = (newest.lastElementChild || newest).getBoundingClientRect();
        const view = transcript.getBoundingClientRect();
        const seen = window.visualViewport.height;
        return last.bottom <= view.bottom + 1 && last.bottom <= seen + 1 && last.top >= view.top - 1;
    });
    assert.ok(await lastLineVisible(), 'before the keyboard');
    await page.setViewportSize({ width: 375, height: 360 });
    await page.waitForFunction(() => window.visualViewport.height < 400);
    await page.waitForTimeout(100);
    assert.ok(await lastLineVisible(), 'with the keyboard open');
    assert.ok(await page.locator('#command').isVisible());
    await typeLines(page, ['Go North']);
    assert.ok(await lastLineVisible(), 'after the next answer');
    await page.setViewportSize({ width: 375, height: 667 });
    await page.waitForTimeout(100);
    assert.ok(await lastLineVisible(), 'with the keyboard closed');
    await page.context().close();
});

test('the map marks the room after moves, a Load and a knock-out, and shows the rooms visited', async () => {
    const page = await openPage(DESK);
    await typeLines(page, ['Save here.xml']);
    await page.click('#toggle-map');
    let shown = await mapShown(page);
    assert.deepEqual(shown.marked, ['Landing Bay']);
    assert.equal(shown.drawn, 1);
    assert.match(shown.listed[0], /^Landing Bay \(you are here\)\. Ways: .*East: not visited yet/);
    await typeLines(page, ['Go East']);
    shown = await mapShown(page);
    assert.deepEqual(shown.marked, ['Cargo Hold']);
    assert.deepEqual(shown.listed.map((item) => item.split(/[.(]/)[0].trim()), ['Cargo Hold', 'Landing Bay']);
    assert.match(shown.listed[1], /East: Cargo Hold/);
    await typeLines(page, ['Load here.xml']);
    assert.deepEqual((await mapShown(page)).marked, ['Landing Bay']);
    // The whole station, on the switch.
    await page.click('#map-whole');
    assert.equal(await page.getAttribute('#map-whole', 'aria-pressed'), 'true');
    assert.ok((await mapShown(page)).drawn > 15);
    await expectNoLabelsOverlap(page);
    await page.context().close();

    // Beaten in the armory, the player wakes where the level says.
    const fight = await openPage(DESK, '/?level=fixtures/combat.xml');
    await waitForRead(fight);
    await fight.click('#toggle-map');
    await typeLines(fight, ['Go North']);
    assert.deepEqual((await mapShown(fight)).marked, ['Armory']);
    await typeLines(fight, ['Attack Dreadbot']);
    assert.deepEqual((await mapShown(fight)).marked, ['Bridge']);
    assert.equal((await mapShown(fight)).drawn, 2);
    await fight.context().close();
});

async function expectNoLabelsOverlap(page) {
    const overlaps = await page.evaluate(() => {
        const boxes = [...document.querySelectorAll('#map-svg text')].map((text) => ({ text: text.textContent, box: text.getBBox() }));
        const found = [];
        for (let i = 0; i < boxes.length; i++) {
            for (let j = i + 1; j < boxes.length; j++) {
                const a = boxes[i].box;
                const b = boxes[j].box;
                if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height) {
                    found.push(`${boxes[i].text} / ${boxes[j].text}`);
                }
            }
        }
        return found;
    });
    assert.deepEqual(overlaps, []);
}

test('the map of a level opened from disk', async () => {
    const page = await openPage(DESK);
    const count = await waitForRead(page);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#open-level')]);
    await chooser.setFiles(path.join(fixtures, 'exploration.xml'));
    await waitForRead(page, count);
    await page.click('#toggle-map');
    await page.click('#map-whole');
    const shown = await mapShown(page);
    assert.deepEqual(shown.marked, ['Airlock']);
    assert.ok(shown.listed.some((item) => item.startsWith('Corridor')));
    assert.ok(!shown.listed.some((item) => item.startsWith('Landing Bay')));
    await expectNoLabelsOverlap(page);
    await page.context().close();
});

test('the How to play panel holds the manual\'s briefing', async () => {
    const manual = fs.readFileSync(path.join(root, 'docs/MANUAL.md'), 'utf8');
    const briefing = manual.split('## Briefing\n')[1].split('\n\n')[1].replace(/\s+/g, ' ').trim();
    const page = await openPage(DESK);
    await waitForRead(page);
    await page.click('#toggle-manual');
    const text = (await page.locator('#manual').textContent()).replace(/\s+/g, ' ');
    assert.ok(text.includes(briefing), 'the briefing');
    assert.ok(text.includes('Examine Room'), 'the commands, with their examples');
    assert.ok(text.includes('Save mygame.xml'), 'saving');
    await page.context().close();
});

test('New game and Delete ask first; focus never drops to the page; Escape closes panels', async () => {
    const page = await openPage(DESK);
    await typeLines(page, ['Go East', 'Save one.xml', 'Save two.xml']);
    const before = await transcriptOf(page);
    await page.click('#new-game');
    await page.waitForSelector('#confirm[open]');
    await page.keyboard.press('Escape');
    assert.equal(await transcriptOf(page), before);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'new-game');

    await page.click('#toggle-saves');
    await page.click('button[aria-label="Delete one.xml"]');
    await page.click('#confirm-no');
    assert.equal(await page.locator('#save-list li').count(), 2);
    await page.click('button[aria-label="Delete one.xml"]');
    await page.click('#confirm-yes');
    await page.waitForFunction(() => document.querySelectorAll('#save-list li').length === 1);
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Load two.xml');
    await page.click('button[aria-label="Delete two.xml"]');
    await page.click('#confirm-yes');
    await page.waitForFunction(() => document.querySelectorAll('#save-list li').length === 0);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'saves-heading');
    await page.keyboard.press('Escape');
    assert.ok(await page.locator('#saves').isHidden());
    assert.equal(await page.evaluate(() => document.activeElement.id), 'toggle-saves');

    // After Quit, Enter alone starts nothing.
    await typeLines(page, ['Quit', 'Y']);
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'over');
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'over-new-game');
    assert.ok(await page.evaluate(() => document.activeElement !== document.body), 'the focus is on the page body');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'over');
    // A game that is over is left without asking.
    const count = await reads(page);
    await page.click('#new-game');
    await waitForRead(page, count);
    assert.ok(await page.locator('#confirm').evaluate((dialog) => !dialog.open));
    await page.context().close();
});

test('each panel at both sizes: axe finds nothing, a screenshot of each, controls of 44 px on a phone, no 404', async () => {
    for (const [device, size] of [[DESK, '1280x800'], [PHONE, '375x667']]) {
        const page = await openPage(device, '/?level=fixtures/combat.xml');
        await typeLines(page, ['Save here.xml', 'Go West']);
        for (const panel of ['saves', 'manual', 'map']) {
            await page.click(`#toggle-${panel}`);
            await expectNoViolations(page, `with ${panel} open at ${size}`);
            await screenshot(page, `panel-${panel}-${size}`);
        }
        await page.click('#toggle-map');
        await screenshot(page, `play-${size}`);
        if (device === PHONE) {
            const small = await page.evaluate(() =>
                [...document.querySelectorAll('button, input:not([type=file]), a')]
                    .filter((one) => one.offsetParent !== null)
                    .map((one) => ({ name: one.textContent || one.id, box: one.getBoundingClientRect() }))
                    .filter(({ box }) => box.width < 44 || box.height < 44)
                    .map(({ name, box }) => `${name} ${box.width}x${box.height}`));
            assert.deepEqual(small, []);
            assert.match(await page.locator('#command-help').innerText(), /Tap a suggestion/);
        }
        assert.deepEqual(page.missing, []);
        await page.context().close();
    }
});

test('the status bar follows every health change in a fight', async () => {
    const lines = ['Go East', 'Attack Ingenoid', 'Attack Ingenoid', 'Attack Ingenoid', 'Attack Ingenoid'];
    const native = await nativeTranscript(lines, path.join(fixtures, 'combat.xml'));
    const page = await openPage(DESK, '/?level=fixtures/combat.xml');
    let count = await waitForRead(page);
    const seen = [];
    for (const line of lines) {
        await page.fill('#command', line);
        await page.press('#command', 'Enter');
        count = await waitForRead(page, count);
        const printed = [...(await transcriptOf(page)).matchAll(/Player Health : (\d+)/g)].pop()[1];
        const status = await statusOf(page);
        assert.match(status, new RegExp(`Player Health : ${printed}\\b`), `after ${line}`);
        seen.push(printed);
    }
    assert.ok(new Set(seen).size >= 3, `health went ${seen.join(', ')}`);
    assert.equal(await transcriptOf(page), native.slice(0, (await transcriptOf(page)).length));
    await page.context().close();
});

test('the win panel shows at the end of the story, and the game goes on', async () => {
    const page = await openPage(DESK);
    const lastCommand = walkthrough.findIndex((line) => line === 'Quit');
    await typeLines(page, walkthrough.slice(0, lastCommand));
    await page.waitForSelector('#won:not([hidden])');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'won-heading');
    await page.keyboard.press('Escape');
    assert.ok(await page.locator('#won').isHidden());
    await typeLines(page, ['Examine Room']);
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'reading');
    await page.context().close();
});

