// A site updated under a game in progress: the record of another build is
// played back and checked line by line; the game resumes as it was when all
// of it agrees, else after the last line that agrees, with one line that
// says so, the old transcript to download, and the old record kept until the
// player forgets it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';
import { changeStorage, gameIdOf, nativeTranscript, newGame, openPage, transcriptOf, typeLines, waitForRead } from './harness.mjs';

const lines = ['Go East', 'Take Battery Pack', 'Save trip.xml', 'Go West', 'Load trip.xml', 'List Inventory'];
const oldGameLine = (page) => page.locator('#old-game');

// The stored record of the game, as made by another build; change(entries)
// may alter its entries, in order, before it is stored again.
function madeByAnotherBuild(page, change = null) {
    return gameIdOf(page).then((id) =>
        changeStorage(
            page,
            (all, { id, change }) => {
                const header = all.games.get(id);
                header.onsuccess = () => all.games.put({ ...header.result, build: 'an-older-build' }, id);
                if (!change) return;
                const range = IDBKeyRange.bound([id], [id, []]);
                const entries = all.lines.getAll(range);
                const keys = all.lines.getAllKeys(range);
                entries.onsuccess = () => {
                    keys.onsuccess = () => {
                        const changed = new Function('entries', `return (${change})(entries);`)(entries.result);
                        changed.forEach((entry, i) => all.lines.put(entry, keys.result[i]));
                    };
                };
            },
            { id, change: change && change.toString() }
        )
    );
}

const storedAll = (page, entries) =>
    page.waitForSelector(`body[data-stored="${entries}"]`, { state: 'attached', timeout: 10000 });

async function reloaded(page) {
    await page.reload();
    await waitForRead(page);
    return transcriptOf(page);
}

test('an update: the game made by the build before resumes as if nothing changed, and goes on', async () => {
    const native = await nativeTranscript([...lines, 'Examine Room']);
    const page = await openPage();
    await newGame(page);
    await typeLines(page, lines);
    const played = await transcriptOf(page);
    await storedAll(page, 15);
    await madeByAnotherBuild(page);
    assert.equal(await reloaded(page), played);
    assert.equal(await page.locator('#notice').textContent(), '');
    assert.ok(await oldGameLine(page).isHidden());
    await typeLines(page, ['Examine Room']);
    assert.equal(`${await transcriptOf(page)} > \n`, native.text);
    await page.close();
});

test('an update: a record whose third line no longer agrees resumes after two lines, says so, and keeps the old game until forgotten', async () => {
    const played = lines.slice(0, 5);
    const page = await openPage();
    await newGame(page);
    await typeLines(page, played);
    // Each line was typed at the prompt: the record holds the opening, then
    // for each line the line and what it printed (13 entries with the Save's
    // and the Load's). The third one printed something else then.
    await storedAll(page, 13);
    const oldId = await gameIdOf(page);
    await madeByAnotherBuild(page, (entries) => {
        const third = entries.filter((entry) => typeof entry.line === 'string')[2];
        const answer = entries.slice(entries.indexOf(third)).find((entry) => typeof entry.check === 'string' && entry.line === undefined);
        answer.shown = '\n The battery pack was not here in the old version.\n';
        answer.check = 'another';
        return entries;
    });

    const resumed = await reloaded(page);
    const firstTwo = await nativeTranscript(played.slice(0, 2));
    assert.equal(`${resumed} > \n`, firstTwo.text);
    assert.equal(
        await page.locator('#old-game-text').textContent(),
        'Your last game plays differently from line 3 on, so it resumed after line 2.'
    );
    assert.notEqual(await gameIdOf(page), oldId);

    // The old transcript: what the game printed then, the changed answer and the lines after it.
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-old-game')]);
    assert.equal(download.suggestedFilename(), 'quillandrine-old-game.txt');
    const old = fs.readFileSync(await download.path(), 'utf8');
    assert.ok(old.startsWith(firstTwo.text.slice(0, -' > \n'.length)), 'the old transcript begins with the lines that agree');
    assert.match(old, / > Save trip\.xml\n\n The battery pack was not here in the old version\.\n > Go West\n/);
    assert.match(old, / > Load trip\.xml\n Successfully Loaded trip\.xml\n/);

    // The resumed game goes on, and is the one a reload brings back; the old
    // game stays, and so does the line, until the player forgets it.
    await typeLines(page, ['Examine Room']);
    const goneOn = await transcriptOf(page);
    assert.equal(`${goneOn} > \n`, (await nativeTranscript([...played.slice(0, 2), 'Examine Room'])).text);
    await storedAll(page, 7);
    assert.equal(await reloaded(page), goneOn);
    assert.ok(await oldGameLine(page).isVisible());
    await page.click('#forget-old-game');
    await page.click('#confirm-yes');
    await oldGameLine(page).waitFor({ state: 'hidden' });
    const kept = await page.evaluate(
        (id) =>
            new Promise((resolve) => {
                indexedDB.open('quillandrine').onsuccess = (event) => {
                    const request = event.target.result.transaction(['games']).objectStore('games').get(id);
                    request.onsuccess = () => resolve(request.result !== undefined);
                };
            }),
        oldId
    );
    assert.equal(kept, false, 'forgotten, the old game is deleted');
    await reloaded(page);
    assert.ok(await oldGameLine(page).isHidden());
    await page.close();
});
