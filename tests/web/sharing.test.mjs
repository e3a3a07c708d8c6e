// A position to share: a link made in one browser plays the same game in
// another, and goes on there as a new game; a link that is damaged, made for
// something else or too long gives a one-line notice and a new game.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { test } from 'node:test';
import { DESK, chooseFile, nativeTranscript, newGame, openPage, transcriptOf, typeLines, waitForRead, web } from './harness.mjs';

const siteNoticeOf = (page) => page.locator('#site-notice').textContent();

async function linkOf(page) {
    await page.click('#toggle-saves');
    await page.click('#copy-position');
    await page.waitForSelector('#position-link', { state: 'visible' });
    const link = await page.inputValue('#position-address');
    await page.click('#toggle-saves');
    return link;
}

// Lines, and wishes to take the last line back ({undo: true}), each at its prompt.
async function play(page, steps) {
    let reads = await waitForRead(page);
    for (const step of steps) {
        if (typeof step === 'string') {
            await page.fill('#command', step);
            await page.press('#command', 'Enter');
        } else {
            await page.click('#undo');
        }
        reads = await waitForRead(page, reads);
    }
}

for (const { name, address, steps, later } of [
    {
        name: 'a game whose Load read a save',
        address: '/',
        steps: ['Go East', 'Take Battery Pack', 'Save trip.xml', 'Go West', 'Drop Battery Pack', 'Load trip.xml'],
        later: ['List Inventory', 'Examine Room'],
    },
    { name: 'a game of a ?level= level', address: '/?level=fixtures/station.xml', steps: ['Help', 'Examine Room'], later: ['Help'] },
    { name: 'a game with a line taken back', address: '/', steps: ['Go East', 'Take Battery Pack', { undo: true }], later: ['List Inventory'] },
]) {
    test(`a shared link of ${name}, opened in another browser, plays the same game, which goes on there`, async () => {
        const page = await openPage(`${web.origin}${address}`);
        await newGame(page);
        await play(page, steps);
        const played = await transcriptOf(page);
        const link = await linkOf(page);
        assert.ok(link.startsWith(`${web.origin}/#position=`), link);
        // The game it came from goes on, for the other to match.
        await play(page, later);
        const expected = await transcriptOf(page);
        await page.close();

        const other = await openPage(link, { device: DESK });
        await waitForRead(other);
        assert.equal(await transcriptOf(other), played);
        assert.equal(await siteNoticeOf(other), 'This game was played from a link to the position it shows, and goes on as a new game.');
        await play(other, later);
        assert.equal(await transcriptOf(other), expected);
        // A new game of that tab: a reload resumes it, and the link is not played again.
        assert.equal(new URL(other.url()).hash, '');
        await other.reload();
        await waitForRead(other);
        assert.equal(await transcriptOf(other), expected);
        // The saves of the game shared stay in the browser they were made in.
        await other.click('#toggle-saves');
        assert.equal(await other.locator('#save-list li').count(), 0);
        await other.context().close();
    });
}

const base64url = (bytes) => Buffer.from(bytes).toString('base64url');
const packed = (value) => `#position=${base64url(zlib.deflateRawSync(Buffer.from(typeof value === 'string' ? value : JSON.stringify(value))))}`;
const position = (answers, extra = {}) => packed({ format: 1, level: null, answers, files: {}, ...extra });

test('a damaged, foreign or oversized link gives the one-line notice and a new game', async () => {
    const fresh = (await nativeTranscript([])).text;
    const cases = [
        ['not base64url', '#position=not*base64', 'damaged'],
        ['not compressed', '#position=AAAAAAAA', 'damaged'],
        ['not JSON', packed('{"format": 1, "answers": ['), 'damaged'],
        ['an answer of no known shape', position(['Go East', { line: 5 }]), 'damaged'],
        ['a Load without its file', position([{ load: '/saves/a.xml', file: '0:x' }]), 'damaged'],
        ['another format', packed({ format: 2, answers: [] }), 'not for this game'],
        ['not an object', packed([1, 2, 3]), 'not for this game'],
        ['a level on another origin', position(['Help'], { level: `${web.elsewhere}/fixtures/station.xml` }), 'its level is not on this site or could not be read'],
        ['a level that is not there', position(['Help'], { level: 'fixtures/missing.xml' }), 'its level is not on this site or could not be read'],
        ['longer than a link may be', `#position=${'A'.repeat(40000)}`, 'too long'],
        ['unpacking to more than a link may hold', packed(' '.repeat(4 << 20)), 'too long'],
    ];
    for (const [what, fragment, problem] of cases) {
        const page = await openPage(`${web.origin}/${fragment}`);
        await waitForRead(page);
        assert.equal(
            await siteNoticeOf(page),
            `This link to a position could not be opened (${problem}); a new game has started.`,
            what
        );
        assert.equal(`${await transcriptOf(page)} > \n`, fresh, what);
        await page.close();
    }
});

test('a link whose game ends while it is played gives the notice and a new game; nothing of a link is markup', async () => {
    const fresh = (await nativeTranscript([])).text;
    const ends = await openPage(`${web.origin}/${position(['Quit', 'Y'])}`);
    await waitForRead(ends);
    assert.equal(
        await siteNoticeOf(ends),
        'This link to a position could not be played (it did not play to its end); a new game has started.'
    );
    assert.equal(`${await transcriptOf(ends)} > \n`, fresh);
    await ends.close();

    const markup = '<img src=x onerror="window.quillMarkup = 1">';
    const expected = await nativeTranscript([markup, `Take ${markup}`]);
    const page = await openPage(`${web.origin}/${position([markup, `Take ${markup}`])}`);
    await waitForRead(page);
    assert.equal(`${await transcriptOf(page)} > \n`, expected.text);
    assert.equal(await page.locator('#transcript img').count(), 0);
    assert.equal(await page.evaluate(() => window.quillMarkup), undefined);
    await page.close();
});

test('a position whose Loads read more than a link holds is too long to share, and a save to download is offered', async () => {
    const { folder } = await nativeTranscript(['Go East', 'Save big.xml']);
    const save = fs.readFileSync(path.join(folder, 'big.xml'), 'utf8');
    // Bytes that do not compress, in a comment the game passes over.
    const noise = crypto.randomBytes(30000).toString('base64');
    const big = path.join(folder, 'big.xml');
    fs.writeFileSync(big, save.replace('<Player>', `<Player><!-- ${noise} -->`));
    const lines = ['Load big.xml', 'Examine Room'];
    const native = await nativeTranscript([...lines, 'Save again.xml'], { files: { 'big.xml': fs.readFileSync(big) } });

    const page = await openPage();
    await newGame(page);
    await page.click('#toggle-saves');
    await chooseFile(page, '#upload-save', big);
    await page.waitForSelector('button[aria-label="Load big.xml"]');
    await page.click('#toggle-saves');
    await typeLines(page, lines);
    await page.click('#toggle-saves');
    await page.click('#copy-position');
    await page.waitForSelector('#position-save', { state: 'visible' });
    assert.equal(
        await siteNoticeOf(page),
        'This position is too long to share as a link (over 32,000 characters): download a save instead.'
    );
    assert.ok(await page.isHidden('#position-link'));
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#position-save')]);
    assert.deepEqual(fs.readFileSync(await download.path()), fs.readFileSync(path.join(native.folder, 'again.xml')));
    await page.close();
});
