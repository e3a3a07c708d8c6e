// Undo and Redo in the page: the buttons beside the input, Ctrl+Z and
// Ctrl+Shift+Z on an empty line. Every case is held against the console game
// that never typed the line taken back: from the next prompt on, the page
// shows the same bytes. Undo survives a reload.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { nativeTranscript, newGame, openPage, root, transcriptOf, typeAhead, waitForRead } from './harness.mjs';

const readLines = (name) => fs.readFileSync(path.join(root, 'tests', name), 'utf8').split('\n').filter(Boolean);
const walkthrough = readLines('walkthrough.txt');
const knockOut = readLines('knockout-walkthrough.txt');

const UNDO = { undo: true };
const REDO = { redo: true };

// Lines and wishes, each at its prompt: a wish by its button, or by its keys.
async function play(page, steps, { keys = false } = {}) {
    let reads = await waitForRead(page);
    for (const step of steps) {
        if (typeof step === 'string') {
            await page.fill('#command', step);
            await page.press('#command', 'Enter');
        } else if (keys) {
            await page.press('#command', step.undo ? 'Control+z' : 'Control+Shift+z');
        } else {
            await page.click(step.undo ? '#undo' : '#redo');
        }
        reads = await waitForRead(page, reads);
    }
}

// What the page shows after the notice, against what the console game that
// played `plain` shows after it, both going on with `probe`.
async function expectSameGame(page, notice, plain, probe) {
    await play(page, probe);
    const shown = await transcriptOf(page);
    const at = shown.lastIndexOf(`${notice}\n`);
    assert.ok(at >= 0, `the page says "${notice}"`);
    const before = (await nativeTranscript(plain)).text;
    const played = (await nativeTranscript([...plain, ...probe])).text;
    // The console's transcript of plain ends with its last prompt, " > ".
    const from = before.length - ' > \n'.length - 1;
    assert.equal(played.slice(0, from), before.slice(0, from));
    assert.equal(`${shown.slice(at + notice.length + 1)} > \n`, played.slice(from));
}

// Each case: the lines before, the line taken back, the lines after (typed
// again as the game that never typed it goes on).
function takenBack(name, lines, line) {
    const at = lines.indexOf(line);
    assert.ok(at >= 0, `${name}: no line ${line}`);
    return { name, before: lines.slice(0, at), steps: [line, UNDO], notice: `Taken back: ${line}`, plain: lines.slice(0, at), probe: lines.slice(at, at + 3) };
}

const opening = walkthrough.slice(0, 7);
const cases = [
    takenBack('a move', walkthrough, 'Go East'),
    takenBack('a Take', walkthrough, 'Take Battery Pack'),
    takenBack('a fight turn', walkthrough, 'Attack Ingenoid'),
    takenBack('a knock-out', knockOut, 'Attack Mortroid'),
    takenBack('a hack', walkthrough, 'Hack Mortroid'),
    takenBack('a quest step', walkthrough, 'Talk Captain'),
    { ...takenBack('the ending', walkthrough, 'Talk Nav Officer'), probe: ['Talk Nav Officer', 'List Inventory'] },
    {
        name: 'a Load',
        before: ['Go East', 'Save trip.xml', 'Take Battery Pack'],
        steps: ['Load trip.xml', UNDO],
        notice: 'Taken back: Load trip.xml',
        plain: ['Go East', 'Save trip.xml', 'Take Battery Pack'],
        probe: ['List Inventory', 'Load trip.xml', 'List Inventory'],
    },
    {
        name: 'undo to the start',
        before: opening,
        steps: opening.map(() => UNDO),
        notice: 'Taken back: Examine Room',
        plain: [],
        probe: ['Examine Room', 'Go East'],
    },
    {
        name: 'redo',
        before: opening,
        steps: [UNDO, UNDO, REDO],
        notice: 'Played again: Go East',
        plain: opening.slice(0, 6),
        probe: ['Take PainKiller', 'List Inventory'],
    },
    {
        name: 'undo, then a new line: redo is gone',
        before: opening,
        steps: [UNDO, UNDO, 'Go South', REDO],
        notice: 'There is nothing to play again.',
        plain: [...opening.slice(0, 5), 'Go South'],
        probe: ['Examine Room'],
    },
];

test('undo cases in the page, each against the console game that never typed the line', async () => {
    const page = await openPage();
    for (const one of cases) {
        await newGame(page);
        await typeAhead(page, one.before);
        // The wishes by the buttons, and in the last cases by the keys.
        await play(page, one.steps, { keys: one.name.startsWith('undo') || one.name === 'redo' });
        await expectSameGame(page, one.notice, one.plain, one.probe).catch((error) => {
            error.message = `${one.name}: ${error.message}`;
            throw error;
        });
    }
    await page.close();
});

test('undo survives a reload: the game comes back where the undo left it; the transcript says what was taken back, and screen readers hear it', async () => {
    const page = await openPage();
    await newGame(page);
    await play(page, ['Go East', 'Take Battery Pack', UNDO]);
    const shown = await transcriptOf(page);
    assert.match(shown, / > Take Battery Pack\n[^]*\nTaken back: Take Battery Pack\n\n$/);
    assert.match(await page.locator('#transcript').ariaSnapshot(), /Taken back: Take Battery Pack/);
    assert.equal(await page.isEnabled('#redo'), true);
    await page.reload();
    await waitForRead(page);
    assert.equal(await transcriptOf(page), shown);
    // Redo is still there, and the game goes on as the one that never took it.
    assert.equal(await page.isEnabled('#redo'), true);
    await expectSameGame(page, 'Taken back: Take Battery Pack', ['Go East'], ['List Inventory', 'Take Battery Pack']);
    await page.close();
});

test('Ctrl+Z with text in the line edits the text; on an empty line it takes back, and Ctrl+Shift+Z plays again', async () => {
    const page = await openPage();
    await newGame(page);
    await play(page, ['Go East']);
    const before = await transcriptOf(page);
    await page.click('#command');
    await page.keyboard.type('Take');
    await page.keyboard.type(' Battery');
    await page.press('#command', 'Control+z');
    assert.notEqual(await page.inputValue('#command'), 'Take Battery', 'the browser undid some of the typing');
    assert.equal(await transcriptOf(page), before, 'the game took nothing back');
    await page.fill('#command', '');
    await play(page, [UNDO], { keys: true });
    assert.match(await transcriptOf(page), /\nTaken back: Go East\n\n$/);
    assert.equal(await page.isEnabled('#undo'), false, 'nothing is left to take back');
    await play(page, [REDO], { keys: true });
    assert.match(await transcriptOf(page), /\nPlayed again: Go East\n\n$/);
    assert.equal(await page.isEnabled('#redo'), false);
    await page.close();
});

test('at the Quit question Undo does nothing; answered N, the Quit goes back with its answer', async () => {
    const page = await openPage();
    await newGame(page);
    await play(page, ['Go East', 'Quit']);
    const asked = await transcriptOf(page);
    const reads = await waitForRead(page);
    assert.equal(await page.isEnabled('#undo'), false);
    await page.press('#command', 'Control+z');
    await page.waitForTimeout(300);
    assert.equal(await transcriptOf(page), asked);
    assert.equal(await waitForRead(page), reads, 'the question still waits for its answer');
    await play(page, ['N', UNDO]);
    await expectSameGame(page, 'Taken back: Quit', ['Go East'], ['List Inventory']);
    await page.close();
});
