// The two stations in the page: a first visit plays the first, New game
// plays the one chosen beside it, and each has its own briefing, ending and
// resumed game. The native game, playing the same level files, gives the
// expected transcripts.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { nativeTranscript, newGame, openPage, root, transcriptOf, typeLines, waitForRead } from './harness.mjs';

const forgeFile = path.join(root, 'Resources/halcyonForge.xml');
const forgeLevel = fs.readFileSync(forgeFile, 'utf8');
const forgeWalkthrough = fs.readFileSync(path.join(root, 'tests/halcyon-walkthrough.txt'), 'utf8').split('\n').filter(Boolean);
const manual = fs.readFileSync(path.join(root, 'docs/MANUAL.md'), 'utf8');

const xmlText = (text) => text.replace(/&#10;/g, '\n').replace(/&amp;/g, '&').replace(/&lt;/g, '<').replace(/&gt;/g, '>');
const forgeEnding = {
    title: xmlText(forgeLevel.match(/<title>([^<]*)<\/title>/)[1]).trim(),
    credits: xmlText(forgeLevel.match(/<credits>([^<]*)<\/credits>/)[1]),
};

// The first paragraph of a briefing in the manual, as the page shows its text.
const briefingOf = (heading) =>
    manual
        .split(`${heading}\n`)[1]
        .split('\n\n')
        .map((part) => part.replace(/\s+/g, ' ').trim())
        .find((part) => part && !part.startsWith('Played with'));
const newDawnBriefing = briefingOf('## Briefing');
const forgeBriefing = briefingOf('## Briefing for the Halcyon Forge');

const manualText = async (page) => {
    await page.click('#toggle-manual');
    const text = (await page.locator('#manual').innerText()).replace(/\s+/g, ' ');
    await page.click('#toggle-manual');
    return text;
};

async function newGameAboard(page, station) {
    await page.selectOption('#new-game-station', station);
    await newGame(page);
}

test('a first visit plays the NewDawn; New game aboard the Halcyon Forge plays its walkthrough as the native game, to its own ending', async () => {
    const nativeRun = nativeTranscript(forgeWalkthrough, { level: forgeFile });
    const nativeDawn = nativeTranscript(['Quit', 'Y']);
    const page = await openPage();
    await waitForRead(page);
    const opening = await transcriptOf(page);
    assert.ok(opening.length > 100 && (await nativeDawn).text.startsWith(opening), 'the NewDawn, as the native game starts it');
    assert.equal(await page.inputValue('#new-game-station'), 'newdawn');
    let shown = await manualText(page);
    assert.ok(shown.includes(newDawnBriefing) && !shown.includes(forgeBriefing), 'the NewDawn\'s briefing alone');

    await newGameAboard(page, 'halcyon');
    shown = await manualText(page);
    assert.ok(shown.includes(forgeBriefing) && !shown.includes(newDawnBriefing), 'the Forge\'s briefing alone');
    await typeLines(page, forgeWalkthrough);
    const played = await transcriptOf(page);
    assert.equal(played, (await nativeRun).text);
    assert.ok(played.includes(forgeEnding.credits), 'the Forge\'s credits');
    assert.equal(await page.locator('#won-title').textContent(), forgeEnding.title);
    assert.equal(await page.inputValue('#new-game-station'), 'halcyon', 'New game stays aboard the Forge');
    await page.close();
});

test('a game aboard the Halcyon Forge resumes on reload, aboard the Forge', async () => {
    const lines = forgeWalkthrough.slice(0, 4);
    const native = await nativeTranscript([...lines, 'Quit', 'Y'], { level: forgeFile });
    const page = await openPage();
    await waitForRead(page);
    await newGameAboard(page, 'halcyon');
    await typeLines(page, lines);
    const before = await transcriptOf(page);
    assert.ok(native.text.startsWith(before) && before.length > 0, 'played aboard the Forge');
    await page.reload();
    await waitForRead(page);
    assert.equal(await transcriptOf(page), before);
    assert.equal(await page.inputValue('#new-game-station'), 'halcyon');
    assert.ok((await manualText(page)).includes(forgeBriefing));
    await page.close();
});
