// Keeping every game in the browser: save names as on the console, one game
// per tab with shared saves, damaged records and saves, levels from the
// address that are slow, silent or elsewhere, and a storage that refuses
// the record.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import {
    changeStorage,
    fixtures,
    gameIdOf,
    nativeTranscript,
    newGame,
    openPage,
    stateOf,
    transcriptOf,
    typeAhead,
    typeLines,
    waitForRead,
    web,
} from './harness.mjs';

const noticeOf = (page) => page.locator('#notice').textContent();
const listed = (page, name) => page.locator(`button[aria-label="Load ${name}"]`).count();

async function reloaded(page) {
    await page.reload();
    await waitForRead(page);
    return transcriptOf(page);
}

// The native game stops at the end of its input, after one more prompt.
async function expectConsoleGame(page, lines) {
    const native = await nativeTranscript(lines);
    assert.equal(`${await transcriptOf(page)} > \n`, native.text);
}

const names = [
    {
        name: 'a Load of a name ending in / or /. is refused with the console message',
        lines: ['Save s.xml', 'Load s.xml/', 'Load s.xml/.'],
        saves: ['s.xml'],
    },
    {
        name: 'a Load after a blank or with a tab reads the save the console reads',
        lines: ['Go East', 'Save a.xml', 'Go West', ' Load a.xml', 'Go West', 'Load\ta.xml'],
        saves: ['a.xml'],
    },
    {
        name: 'a Save outside the saves folder is refused, and the game says so',
        lines: ['Save ../x.xml', 'Save /tmp/x.xml', 'Load ../x.xml'],
        saves: [],
        refused: ['../x.xml', '/tmp/x.xml'],
    },
];

for (const one of names) {
    test(`names: ${one.name}; the game survives a reload`, async () => {
        const page = await openPage();
        await newGame(page);
        await typeLines(page, one.lines);
        const played = await transcriptOf(page);
        if (one.refused) {
            for (const name of one.refused) {
                assert.ok(played.includes(` > Save ${name}\n Sorry ! Could not save to ${name}\n`), name);
            }
            assert.ok(played.includes(` > Load ../x.xml\n Sorry ! Wrong file name ../x.xml\n`));
            assert.equal(await listed(page, 'x.xml'), 0);
        } else {
            await expectConsoleGame(page, one.lines);
        }
        assert.equal(await reloaded(page), played);
        for (const name of one.saves) assert.equal(await listed(page, name), 1, `${name} is listed`);
        await page.close();
    });
}

test('names: the game read by a Load comes back after its save is overwritten and deleted', async () => {
    const page = await openPage();
    await newGame(page);
    await typeLines(page, ['Go East', 'Save b.xml', 'Go West', ' Load b.xml', 'Go West']);
    await typeLines(page, ['Go East', 'Take Battery Pack', 'Save b.xml']);
    const played = await transcriptOf(page);
    await page.click('#toggle-saves');
    await page.click('button[aria-label="Delete b.xml"]');
    await page.click('#confirm-yes');
    await page.waitForSelector('button[aria-label="Delete b.xml"]', { state: 'detached' });
    assert.equal(await reloaded(page), played);
    await typeLines(page, ['List Inventory']);
    assert.match(await transcriptOf(page), /Battery Pack/);
    await page.close();
});

test('lines pasted in a burst are all kept: once stored, a reload resumes the game to the last of them', async () => {
    const round = ['Go East', 'Take Battery Pack', 'Drop Battery Pack', 'Go West', 'Examine Room'];
    const lines = Array.from({ length: 300 }, (_, i) => round[i % round.length]);
    const page = await openPage();
    await newGame(page);
    // Typed ahead, the lines are played without waiting for the player.
    await typeAhead(page, lines);
    const played = await transcriptOf(page);
    assert.equal(played.split(' > Examine Room\n').length - 1, lines.length / round.length);
    // The record keeps up with the burst: a few writes, not one a line. It
    // holds the lines and what the game printed before the first and after
    // the last, where it waited for the player.
    await page.waitForSelector(`body[data-stored="${lines.length + 2}"]`, { state: 'attached', timeout: 10000 });
    assert.equal(await reloaded(page), played);
    await page.close();
});

// In another page of the site: a write on the records' lines that stays
// under way until released, so that every write of the game waits behind it.
function holdRecordWrites(page) {
    return page.evaluate(
        () =>
            new Promise((resolve, reject) => {
                const request = indexedDB.open('quillandrine');
                request.onerror = () => reject(request.error);
                request.onsuccess = () => {
                    const lines = request.result.transaction(['lines'], 'readwrite').objectStore('lines');
                    window.releaseWrites = false;
                    const keepBusy = () => {
                        if (!window.releaseWrites) lines.get(0).onsuccess = keepBusy;
                    };
                    keepBusy();
                    resolve();
                };
            })
    );
}

test('lines whose write is still under way when the page reloads are not lost', async () => {
    const page = await openPage();
    await newGame(page);
    await typeLines(page, ['Go East']);
    const blocker = await openPage();
    await holdRecordWrites(blocker);
    await typeLines(page, ['Take Battery Pack', 'List Inventory', 'Go West']);
    const played = await transcriptOf(page);
    await page.reload();
    await blocker.evaluate(() => (window.releaseWrites = true));
    await waitForRead(page);
    assert.equal(await transcriptOf(page), played);
    // What came back is stored again: it resumes once more without the help.
    // (Each line typed at the prompt is two entries, the line and what it
    // printed, after what the game printed before the first.)
    await page.waitForSelector('body[data-stored="9"]', { state: 'attached' });
    assert.equal(await reloaded(page), played);
    await Promise.all([page.close(), blocker.close()]);
});

test('two tabs at once: each resumes its own game, and both list the saves of both', async () => {
    const first = await openPage();
    await newGame(first);
    await typeLines(first, ['Go East', 'Save east.xml']);
    const second = await openPage();
    await newGame(second);
    await typeLines(second, ['Examine Room', 'Save room.xml']);
    const firstGame = await transcriptOf(first);
    const secondGame = await transcriptOf(second);
    // Made in the other tab, a save is listed, and the game here can load it.
    await first.waitForSelector('button[aria-label="Load room.xml"]', { state: 'attached' });
    await typeLines(first, ['Load room.xml']);
    const firstLoaded = await transcriptOf(first);
    assert.ok(firstLoaded.endsWith(' > Load room.xml\n Successfully Loaded room.xml\n\n \t \t Player Health : 100 \t Weapon : Pulse Rifle\n\n'));
    assert.notEqual(firstGame, secondGame);
    assert.equal(await reloaded(second), secondGame);
    assert.equal(await reloaded(first), firstLoaded);
    for (const page of [first, second]) {
        for (const name of ['east.xml', 'room.xml']) assert.equal(await listed(page, name), 1, name);
    }
    // Closed, a tab leaves its game to the next new tab.
    const secondId = await gameIdOf(second);
    await second.close();
    const third = await openPage();
    await waitForRead(third);
    assert.equal(await gameIdOf(third), secondId);
    assert.equal(await transcriptOf(third), secondGame);
    await Promise.all([first.close(), third.close()]);
});

// Changes to a game's stored record (run in the page, on the tab's game).
const damagedRecords = [
    ['a line that is null', (all, id) => all.lines.put(null, [id, 0])],
    ['a line whose text is a number', (all, id) => all.lines.put({ line: 42, check: '1:0' }, [id, 0])],
    ['a line whose text is an object', (all, id) => all.lines.put({ line: { text: 'Go East' }, check: '1:0' }, [id, 0])],
    [
        'a Load entry naming a folder',
        (all, id) => {
            const cursor = all.lines.openCursor(IDBKeyRange.bound([id], [id, []]));
            cursor.onsuccess = () => {
                const at = cursor.result;
                if (!at) return;
                if (typeof at.value.load === 'string') at.update({ ...at.value, load: '/saves' });
                else at.continue();
            };
        },
    ],
];

for (const [name, damage] of damagedRecords) {
    test(`a damaged record: ${name}; a new game with one line, the record and the saves kept`, async () => {
        const page = await openPage();
        await newGame(page);
        await typeLines(page, ['Go East', 'Save kept.xml', 'Load kept.xml']);
        await changeStorage(page, damage, await gameIdOf(page));
        const text = await reloaded(page);
        assert.equal(
            await noticeOf(page),
            'The last game could not be resumed (its record is damaged); a new game has started.'
        );
        assert.doesNotMatch(text, /Go East/);
        assert.equal(await stateOf(page), 'reading');
        assert.equal(await listed(page, 'kept.xml'), 1);
        // Set aside, not deleted: the player may still download what it kept.
        assert.equal(await page.locator('#old-game-text').textContent(), 'The record of that game is kept.');
        assert.ok(await page.locator('#download-old-game').isVisible());
        await page.close();
    });
}

const damagedSaves = [
    ['a save whose name is a number', (all) => all.saves.put(new Uint8Array([60, 97, 47, 62]), 7), '7'],
    ['a save whose content is a number', (all) => all.saves.put(42, 'number.xml'), 'number.xml'],
];

for (const [name, damage, label] of damagedSaves) {
    test(`a damaged save: ${name}; marked in the panel, the game resumes, New game works`, async () => {
        const page = await openPage();
        await newGame(page);
        await typeLines(page, ['Go East', 'Save fine.xml']);
        const played = await transcriptOf(page);
        await changeStorage(page, damage);
        assert.equal(await reloaded(page), played);
        const item = page.locator('#save-list li.damaged', { hasText: label });
        assert.match(await item.textContent(), /damaged/);
        assert.equal(await listed(page, 'fine.xml'), 1);
        await newGame(page);
        assert.equal(await stateOf(page), 'reading');
        await typeLines(page, ['Load fine.xml']);
        assert.match(await transcriptOf(page), /Successfully Loaded fine\.xml/);
        // Deleted from the panel, it is gone for good.
        await page.click('#toggle-saves');
        await page.click(`button[aria-label="Delete ${label}"]`);
        await page.click('#confirm-yes');
        await page.waitForSelector(`button[aria-label="Delete ${label}"]`, { state: 'detached' });
        await page.reload();
        await waitForRead(page);
        assert.equal(await page.locator('#save-list li.damaged').count(), 0);
        await page.close();
    });
}

const loadingShown = async (page) => {
    await page.waitForSelector('#loading', { state: 'visible' });
    assert.equal(await page.locator('#status-text').textContent(), 'Loading level…');
    assert.equal(await transcriptOf(page), '', 'nothing is played while the level loads');
};

test('?level= that is slow: "Loading level…", and the station chosen meanwhile stays', async () => {
    const page = await openPage(`${web.origin}/?level=slow/station.xml`);
    const arrived = page.waitForResponse((response) => response.url().includes('/slow/'));
    await loadingShown(page);
    await page.click('#loading-shipped');
    await typeLines(page, ['Examine Room']);
    const played = await transcriptOf(page);
    assert.match(played, /I'm in the Landing Bay/);
    await arrived;
    // The level came too late: the game chosen goes on.
    await typeLines(page, ['Go East']);
    assert.ok((await transcriptOf(page)).startsWith(played));
    assert.match(await transcriptOf(page), / > Go East\nA cavernous cargo hold/);
    await page.close();
});

test('?level= that is slow plays once it arrives', async () => {
    const lines = ['Help'];
    const native = await nativeTranscript(lines, {
        level: 'station.xml',
        files: { 'station.xml': fs.readFileSync(path.join(fixtures, 'station.xml')) },
    });
    const page = await openPage(`${web.origin}/?level=slow/station.xml`);
    await loadingShown(page);
    await typeLines(page, lines);
    assert.equal(`${await transcriptOf(page)} > \n`, native.text);
    await page.close();
});

test('?level= that never answers offers the station', async () => {
    const page = await openPage(`${web.origin}/?level=never/station.xml`);
    await loadingShown(page);
    await page.click('#loading-shipped');
    await typeLines(page, ['Examine Room']);
    assert.match(await transcriptOf(page), /I'm in the Landing Bay/);
    await page.close();
});

test('?level= that redirects to another origin is not played', async () => {
    const page = await openPage(`${web.origin}/?level=elsewhere/station.xml`);
    await typeLines(page, ['Examine Room']);
    assert.equal(
        await noticeOf(page),
        'elsewhere/station.xml is not on this site; playing the shipped station instead.'
    );
    assert.match(await transcriptOf(page), /I'm in the Landing Bay/);
    await page.close();
});

test('a storage that refuses the record: said once, a save to download, the game goes on', async () => {
    const lines = ['Go East', 'Take Battery Pack'];
    const native = await nativeTranscript([...lines, 'Save here.xml']);
    const page = await web.context.newPage();
    await page.addInitScript(() => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (value, key) {
            if (this.name === 'lines') throw new DOMException('full', 'QuotaExceededError');
            return put.call(this, value, key);
        };
    });
    await page.goto(`${web.origin}/`);
    await newGame(page);
    await typeLines(page, lines);
    await page.waitForSelector('#record-refused', { state: 'visible' });
    const played = await transcriptOf(page);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-game-save')]);
    assert.deepEqual(fs.readFileSync(await download.path()), fs.readFileSync(path.join(native.folder, 'here.xml')));
    // The save is made unseen; the game goes on.
    await waitForRead(page);
    assert.equal(await transcriptOf(page), played);
    await typeLines(page, ['Go West']);
    assert.match(await transcriptOf(page), / > Go West\n/);
    // What the storage did keep of the game is set aside, not deleted.
    await page.reload();
    await waitForRead(page);
    assert.equal(
        await page.locator('#old-game-text').textContent(),
        'The record of a game that the browser could not store in full is kept.'
    );
    await page.close();
});

// The games stored in this profile: each one's id, and whether it is set aside.
const storedGames = (page) =>
    page.evaluate(
        () =>
            new Promise((resolve) => {
                indexedDB.open('quillandrine').onsuccess = (event) => {
                    const store = event.target.result.transaction(['games']).objectStore('games');
                    const keys = store.getAllKeys();
                    const values = store.getAll();
                    values.onsuccess = () =>
                        resolve(keys.result.map((id, at) => ({ id, setAside: Boolean(values.result[at].setAside) })));
                };
            })
    );

test('games past the twenty that tabs come back to are set aside, never deleted', async () => {
    // Tabs open at once each hold a game of their own.
    const pages = [];
    const ids = [];
    for (let at = 0; at < 22; at += 1) {
        const page = await openPage();
        await typeLines(page, ['Go East']);
        pages.push(page);
        ids.push(await gameIdOf(page));
    }
    assert.equal(new Set(ids).size, 22);
    for (const page of pages) await page.close();

    const page = await openPage();
    await waitForRead(page);
    const stored = await storedGames(page);
    const kept = new Set(stored.map((one) => one.id));
    assert.deepEqual(ids.filter((id) => !kept.has(id)), [], 'no game is deleted without the player\'s word');
    assert.ok(stored.filter((one) => !one.setAside).length <= 20);
    assert.ok(await page.locator('#old-game').isVisible());
    await page.close();
});
