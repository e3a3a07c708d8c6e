// The web edition in a real browser: Debian's Chromium driven by Playwright.
// The page's transcript is compared with the native game's (bin/quillandrine
// with --transcript) for the same typed lines.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import {
    chooseFile,
    expectNoViolations,
    fixtures,
    nativeTranscript,
    newGame,
    openPage,
    root,
    screenshot,
    site,
    stateOf,
    transcriptOf,
    typeLines,
    waitForRead,
    web,
} from './harness.mjs';

// ---- The tests ----

const walkthrough = fs.readFileSync(path.join(root, 'tests/walkthrough.txt'), 'utf8').split('\n').filter(Boolean);

test('the walkthrough typed into the page shows what the console game shows; axe finds nothing', async () => {
    // The console game pauses for real; it plays while the page does.
    const nativeRun = nativeTranscript(walkthrough);
    const page = await openPage();
    await waitForRead(page);
    await expectNoViolations(page, 'at the start');
    await screenshot(page, 'start-1280x800');
    await typeLines(page, walkthrough.slice(0, 30));
    await expectNoViolations(page, 'mid-game');
    await screenshot(page, 'mid-game-1280x800');
    await typeLines(page, walkthrough.slice(30));
    assert.equal(await stateOf(page), 'over');
    assert.equal(await transcriptOf(page), (await nativeRun).text);
    // The transcript to download is the console game's --transcript, byte for byte.
    await page.click('#toggle-saves');
    const [transcript] = await Promise.all([page.waitForEvent('download'), page.click('#download-transcript')]);
    assert.equal(transcript.suggestedFilename(), 'quillandrine-transcript.txt');
    assert.deepEqual(fs.readFileSync(await transcript.path()), Buffer.from((await nativeRun).text));
    await page.click('#toggle-saves');
    assert.ok(await page.isVisible('#over-new-game'));
    await expectNoViolations(page, 'at the end');
    await screenshot(page, 'end-1280x800');
    await page.close();
});

test('a save is kept in the browser, the game resumes after a reload, whatever became of the save', async () => {
    const lines = ['Go East', 'Take Battery Pack', 'Save trip.xml', 'Go West', 'Load trip.xml', 'List Inventory'];
    const later = ['Examine Room', 'Quit', 'Y'];
    const native = await nativeTranscript([...lines, ...later]);
    const nativeSave = fs.readFileSync(path.join(native.folder, 'trip.xml'));

    const page = await openPage();
    await newGame(page);
    await typeLines(page, lines);
    const before = await transcriptOf(page);

    // The saves panel lists it; its download is the console game's file, byte for byte.
    await page.click('#toggle-saves');
    const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.click('button[aria-label="Download trip.xml"]'),
    ]);
    assert.equal(download.suggestedFilename(), 'trip.xml');
    assert.deepEqual(fs.readFileSync(await download.path()), nativeSave);

    await page.reload();
    await waitForRead(page);
    assert.equal(await transcriptOf(page), before, 'the reloaded page shows the same transcript');

    // Overwritten, then deleted: the game still comes back as it was.
    await typeLines(page, ['Go East', 'Save trip.xml']);
    const overwritten = await transcriptOf(page);
    await page.reload();
    await waitForRead(page);
    assert.equal(await transcriptOf(page), overwritten);
    await page.click('#toggle-saves');
    await page.click('button[aria-label="Delete trip.xml"]');
    await page.click('#confirm-yes');
    await page.waitForSelector('button[aria-label="Delete trip.xml"]', { state: 'detached' });
    await page.reload();
    await waitForRead(page);
    assert.equal(await transcriptOf(page), overwritten);
    await page.close();

    // A new tab of the same browser resumes it too.
    const again = await openPage();
    await waitForRead(again);
    assert.equal(await transcriptOf(again), overwritten);
    await again.close();
});

test('the resumed game goes on exactly as the console game does', async () => {
    const lines = ['Go East', 'Take Battery Pack', 'Save here.xml', 'Go West', 'Drop Battery Pack'];
    const rest = ['Load here.xml', 'List Inventory', 'Examine Room', 'Quit', 'Y'];
    const native = await nativeTranscript([...lines, ...rest]);

    const page = await openPage();
    await newGame(page);
    await typeLines(page, lines);
    await page.reload();
    await typeLines(page, rest.slice(0, 1));
    // The save, overwritten by another game in the meantime.
    await page.reload();
    await waitForRead(page);
    await page.click('#toggle-saves');
    await page.click('button[aria-label="Delete here.xml"]');
    await page.click('#confirm-yes');
    await page.waitForSelector('button[aria-label="Delete here.xml"]', { state: 'detached' });
    await page.reload();
    await typeLines(page, rest.slice(1));
    assert.equal(await stateOf(page), 'over');
    assert.equal(await transcriptOf(page), native.text);
    await page.close();
});

test('an uploaded console save loads', async () => {
    const setup = await nativeTranscript(['Go East', 'Take Battery Pack', 'Save console.xml', 'Quit', 'Y']);
    const consoleSave = path.join(setup.folder, 'console.xml');
    const lines = ['Load console.xml', 'List Inventory', 'Quit', 'Y'];
    const native = await nativeTranscript(lines, { files: { 'console.xml': fs.readFileSync(consoleSave) } });

    const page = await openPage();
    await newGame(page);
    await page.click('#toggle-saves');
    await chooseFile(page, '#upload-save', consoleSave);
    await page.waitForSelector('button[aria-label="Load console.xml"]');
    await typeLines(page, lines);
    assert.equal(await transcriptOf(page), native.text);
    await page.close();
});

test('when the storage refuses a save, the game says so in its own words and goes on', async () => {
    const page = await web.context.newPage();
    await page.addInitScript(() => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (value, key) {
            if (this.name === 'saves') throw new DOMException('full', 'QuotaExceededError');
            return put.call(this, value, key);
        };
    });
    await page.goto(`${web.origin}/`);
    await newGame(page);
    await typeLines(page, ['Save full.xml', 'Load full.xml']);
    const text = await transcriptOf(page);
    assert.match(text, / > Save full\.xml\n Sorry ! Could not save to full\.xml\n/);
    assert.equal(await stateOf(page), 'reading');
    // Played back after a reload, the save fails again, and the game resumes.
    await typeLines(page, ['Examine Room']);
    const before = await transcriptOf(page);
    await page.reload();
    await waitForRead(page);
    assert.equal(await page.locator('#notice').textContent(), '');
    assert.equal(await transcriptOf(page), before);
    await page.close();
});

test('Tab completes from the game and Up and Down walk the history', async () => {
    const page = await openPage();
    await newGame(page);
    let reads = await waitForRead(page);
    await page.fill('#command', 'Exa');
    await page.press('#command', 'Tab');
    reads = await waitForRead(page, reads);
    assert.equal(await page.inputValue('#command'), 'Examine ');
    await page.type('#command', 'Ro');
    await page.press('#command', 'Tab');
    reads = await waitForRead(page, reads);
    assert.equal(await page.inputValue('#command'), 'Examine Room');
    // Several fit: they are listed.
    await page.fill('#command', 'G');
    await page.press('#command', 'Tab');
    reads = await waitForRead(page, reads);
    assert.equal(await page.inputValue('#command'), 'Go ');
    await page.press('#command', 'Tab');
    await waitForRead(page, reads);
    assert.equal(await page.locator('#completions').textContent(), 'East\nNorth');

    await typeLines(page, ['Examine Room', 'Go East']);
    await page.press('#command', 'ArrowUp');
    assert.equal(await page.inputValue('#command'), 'Go East');
    await page.press('#command', 'ArrowUp');
    assert.equal(await page.inputValue('#command'), 'Examine Room');
    await page.press('#command', 'ArrowDown');
    assert.equal(await page.inputValue('#command'), 'Go East');
    await page.press('#command', 'ArrowDown');
    assert.equal(await page.inputValue('#command'), '');
    // On an empty line Tab leaves the input.
    await page.press('#command', 'Tab');
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'command');
    await page.close();
});

test("an author's level opened from disk plays; a broken one shows FILE:LINE and offers the station", async () => {
    const lines = ['Help', 'Quit', 'Y'];
    const level = path.join(web.scratch, 'station.xml');
    fs.copyFileSync(path.join(fixtures, 'station.xml'), level);
    const native = await nativeTranscript(lines, { level: 'station.xml', files: { 'station.xml': fs.readFileSync(level) } });

    const page = await openPage();
    await waitForRead(page);
    let reads = Number(await page.evaluate(() => document.body.dataset.reads));
    await chooseFile(page, '#open-level', level);
    await waitForRead(page, reads);
    await typeLines(page, lines);
    assert.equal(await transcriptOf(page), native.text);

    const broken = path.join(web.scratch, 'broken.xml');
    fs.writeFileSync(broken, '<level>\n<rooms>\n</level>\n');
    await chooseFile(page, '#open-level', broken);
    await page.waitForFunction(() => document.body.dataset.state === 'refused');
    const refused = await nativeTranscript([], { level: 'broken.xml', files: { 'broken.xml': fs.readFileSync(broken) } });
    assert.equal(
        refused.errors,
        'broken.xml:3: error: </level> does not close <rooms> opened at line 2\n</level>\n^\n'
    );
    assert.equal(await transcriptOf(page), refused.text);
    await expectNoViolations(page, 'on a refused level');
    reads = Number(await page.evaluate(() => document.body.dataset.reads));
    await page.click('#play-shipped');
    await waitForRead(page, reads);
    assert.match(await transcriptOf(page), /The landing bay of the SASS NewDawn/);
    await page.close();
});

// The shipped station, its Landing Bay described at length: words, then
// characters outside the BMP with no blank to break at (an odd letter now
// and then, so that a piece may end anywhere in a pair of UTF-16 units).
function longLevel() {
    const level = fs.readFileSync(path.join(root, 'Resources/gameLevel.xml'), 'utf8');
    const text = 'Notes cover the walls. '.repeat(6000) + ('\u{1F6F0}'.repeat(5000) + 'y').repeat(6);
    const long = level.replace(/(<room name='Landing Bay'>\s*<startRoom\/>\s*<description>)/, `$1${text}`);
    assert.notEqual(long, level);
    const file = path.join(web.scratch, 'long.xml');
    fs.writeFileSync(file, long);
    return file;
}

test('a long description is shown whole, in pieces, and the page keeps its end in view', async () => {
    const level = longLevel();
    const lines = ['Examine Room', 'Go North'];
    const native = await nativeTranscript(lines, { level: 'long.xml', files: { 'long.xml': fs.readFileSync(level) } });
    const page = await openPage();
    const reads = await waitForRead(page);
    await chooseFile(page, '#open-level', level);
    await waitForRead(page, reads);
    await typeLines(page, lines);
    assert.equal(`${await transcriptOf(page)} > \n`, native.text);
    const shown = await page.evaluate(() => {
        const transcript = document.getElementById('transcript');
        const pieces = [...transcript.querySelectorAll('.piece')].map((piece) => piece.textContent);
        return {
            pieces: pieces.length,
            cutPairs: pieces.filter((text) => /[\ud800-\udbff]$/.test(text)).length,
            atEnd: transcript.scrollTop + transcript.clientHeight >= transcript.scrollHeight - 2,
        };
    });
    // The description, shown twice, is more than ten pieces long each time.
    assert.ok(shown.pieces >= 2 * 10, `${shown.pieces} pieces`);
    assert.equal(shown.cutPairs, 0);
    assert.ok(shown.atEnd);
    await page.close();
});

test('?level= plays a level from the same site', async () => {
    const lines = ['Help', 'Quit', 'Y'];
    const native = await nativeTranscript(lines, {
        level: 'station.xml',
        files: { 'station.xml': fs.readFileSync(path.join(fixtures, 'station.xml')) },
    });
    const page = await openPage(`${web.origin}/?level=fixtures/station.xml`);
    await newGame(page);
    await typeLines(page, lines);
    assert.equal(await transcriptOf(page), native.text);
    await page.close();
});

test('pauses wait without freezing the page, and a line typed meanwhile waits for the next prompt', async () => {
    const lines = ['Take HackDex', 'Go North', 'Hack Dreadbot', 'Hack Dreadbot', 'Quit', 'Y'];
    const level = path.join(fixtures, 'hacking.xml');
    const native = await nativeTranscript(lines, { level: 'hacking.xml', files: { 'hacking.xml': fs.readFileSync(level) } });
    const page = await openPage(`${web.origin}/?level=fixtures/hacking.xml`, { pauseScale: 1 });
    await newGame(page);
    await typeLines(page, lines.slice(0, 2));
    const started = Date.now();
    await page.fill('#command', lines[2]);
    await page.press('#command', 'Enter');
    await page.waitForFunction(() => document.getElementById('transcript').textContent.endsWith(' Hacking Dreadbot... \n'));
    // The page answers during the pause, and takes the next line.
    await page.fill('#command', lines[3]);
    await page.press('#command', 'Enter');
    assert.equal(await page.inputValue('#command'), '');
    assert.doesNotMatch(await transcriptOf(page), /auto destruct/);
    await typeLines(page, lines.slice(4));
    assert.ok(Date.now() - started >= 3500, 'the four pauses of the two hacks took their time');
    assert.equal(await transcriptOf(page), native.text);
    await page.close();
});

test('the page opened from disk plays', async () => {
    const page = await openPage(pathToFileURL(path.join(site, 'index.html')).href);
    await typeLines(page, ['Examine Room']);
    assert.match(await transcriptOf(page), / > Examine Room\n\nI'm in the Landing Bay\n/);
    await page.close();
});

test('screenshots on a phone, and at 200% text size', async () => {
    const page = await openPage(`${web.origin}/`, { viewport: { width: 375, height: 667 } });
    await newGame(page);
    await typeLines(page, walkthrough.slice(0, 12));
    await screenshot(page, 'mid-game-375x667');
    assert.ok(await page.locator('#status').isVisible());
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 375, `the page is ${width} pixels wide on a 375-pixel screen`);
    await page.evaluate(() => {
        document.documentElement.style.fontSize = '200%';
    });
    await screenshot(page, 'mid-game-375x667-text-200');
    const zoomed = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(zoomed <= 375, `at 200% text the page is ${zoomed} pixels wide`);
    assert.ok(await page.locator('#command').isVisible());
    await page.close();
});
