// The page on a phone and from the first screen: suggestions to tap, the
// phone layout, the How to play and Map panels, the win panel, confirmations
// and focus. In Debian's Chromium driven by Playwright, at 1280x800 and in a
// phone context (touch, 375x667); transcripts are compared with the native
// game's.
//
// Environment: QUILL_SITE (the built site), QUILL_GAME (the native game),
// QUILL_OUTPUT (where the screenshots go).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import {
    DESK,
    PHONE,
    chooseFile,
    expectNoViolations,
    fixtures,
    nativeTranscript,
    openPage as openUrl,
    readsOf as reads,
    root,
    screenshot,
    transcriptOf,
    typeLines,
    waitForRead,
    web,
} from './harness.mjs';

// A page on the site, with a device in a context of its own.
const openPage = (device, address = '/') => openUrl(web.origin + address, { device });

const statusOf = (page) => page.locator('#status-text').textContent();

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
    const native = nativeTranscript(walkthrough).then((played) => played.text);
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

// Where the newest answer stands in the transcript's view: its echo's line
// (its first) and its last line, each in view or not.
const newestAnswerSeen = (page) => page.evaluate(() => {
    const transcript = document.getElementById('transcript');
    const view = transcript.getBoundingClientRect();
    const bottom = Math.min(view.bottom, window.visualViewport.height);
    const seen = (box) => box.top >= view.top - 1 && box.bottom <= bottom + 1;
    const echoes = transcript.querySelectorAll('.echo');
    const printed = [...transcript.querySelectorAll('span')].filter((span) => /\S/.test(span.textContent));
    const echo = echoes[echoes.length - 1].getBoundingClientRect();
    const last = printed[printed.length - 1].getBoundingClientRect();
    const style = getComputedStyle(transcript);
    const room = transcript.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    return { first: seen(echo), last: seen(last), fits: last.bottom - echo.top <= room };
});

test('when the on-screen keyboard shrinks the view to 360 x 360, the newest answer stays readable from its first line', async () => {
    const page = await openPage(PHONE);
    await typeLines(page, ['Examine Room', 'Go East', 'Examine Room']);
    assert.ok((await newestAnswerSeen(page)).first, 'before the keyboard');
    await page.setViewportSize({ width: 360, height: 360 });
    await page.waitForFunction(() => window.visualViewport.height < 400);
    await page.waitForTimeout(100);
    assert.ok((await newestAnswerSeen(page)).first, 'with the keyboard open');
    assert.ok(await page.locator('#command').isVisible());
    // A short answer is seen whole; a long one (Help's list) from its first line.
    await typeLines(page, ['Zap']);
    assert.deepEqual(await newestAnswerSeen(page), { first: true, last: true, fits: true }, 'a short answer');
    await typeLines(page, ['Help']);
    assert.deepEqual(await newestAnswerSeen(page), { first: true, last: false, fits: false }, 'a long answer');
    await screenshot(page, 'keyboard-up-360x360');
    await page.setViewportSize({ width: 375, height: 667 });
    await page.waitForTimeout(100);
    assert.ok((await newestAnswerSeen(page)).first, 'with the keyboard closed');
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
    await expectDeckWordsUnderTheirRooms(page);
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

// The words of the ways Up and Down stand under their room's box, never
// beside it where East and West are written.
async function expectDeckWordsUnderTheirRooms(page) {
    const beside = await page.evaluate(() => {
        const rooms = [...document.querySelectorAll('#map-svg .map-room rect')].map((rect) => rect.getBBox());
        const words = [...document.querySelectorAll('#map-svg .map-word')].filter((word) => /\b(Up|Down)$/.test(word.textContent));
        if (words.length === 0) return ['no Up or Down drawn'];
        return words.filter((word) => {
            const box = word.getBBox();
            const middle = box.y + box.height / 2;
            return rooms.some((room) => middle >= room.y && middle <= room.y + room.height &&
                box.x < room.x + room.width + 60 && box.x + box.width > room.x - 60);
        }).map((word) => word.textContent);
    });
    assert.deepEqual(beside, []);
}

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
    await chooseFile(page, '#open-level', path.join(fixtures, 'exploration.xml'));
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
        // On a phone each panel covers the screen: closed by its own button.
        for (const panel of ['saves', 'manual', 'map', 'settings']) {
            await page.click(`#toggle-${panel}`);
            await expectNoViolations(page, `with ${panel} open at ${size}`);
            await screenshot(page, `panel-${panel}-${size}`);
            await page.click(`#${panel} .close-panel`);
        }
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
    const { text: native } = await nativeTranscript(lines, { level: path.join(fixtures, 'combat.xml') });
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

test('the win panel shows at the end of the story, leaves the ending readable, and the game goes on', async () => {
    const page = await openPage(PHONE);
    const lastCommand = walkthrough.findIndex((line) => line === 'Quit');
    await typeLines(page, walkthrough.slice(0, lastCommand));
    await page.waitForSelector('#won:not([hidden])');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'won-heading');
    // A line over the transcript, not a panel over the ending: its first line is in view.
    const won = await page.locator('#won').boundingBox();
    assert.ok(won.height <= 667 / 5, `the win takes ${won.height} px`);
    assert.ok((await newestAnswerSeen(page)).first);
    await screenshot(page, 'won-375x667');
    await page.keyboard.press('Escape');
    assert.ok(await page.locator('#won').isHidden());
    await typeLines(page, ['Examine Room']);
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'reading');
    await page.context().close();
});


test('screen readers hear the status when it changes, not the status line after every answer nor the echoed prompt', async () => {
    const lines = ['Go East', 'Examine Room', 'Examine Room', 'Attack Ingenoid', 'Attack Ingenoid'];
    const page = await openPage(DESK, '/?level=fixtures/combat.xml');
    await waitForRead(page);
    await page.evaluate(() => {
        window.said = [];
        const region = document.getElementById('status-said');
        new MutationObserver(() => window.said.push(region.textContent)).observe(region, { childList: true, characterData: true, subtree: true });
    });
    await typeLines(page, lines);
    const printed = await transcriptOf(page);
    // The status line is printed after every answer but a blow in a fight.
    const statusLines = [...printed.matchAll(/\n \t \t Player Health : \d+ \t Weapon : [^\n]+\n/g)];
    assert.equal(statusLines.length, 4, 'the status lines, as printed');
    // What a screen reader can read of the transcript: neither the status
    // lines nor the " > " of the echoes, but the answers and the fight's blows.
    const heard = await page.locator('#transcript').ariaSnapshot();
    assert.doesNotMatch(heard, /Weapon :/);
    assert.doesNotMatch(heard, / > /);
    assert.match(heard, /The barracks\./);
    assert.match(heard, /Enemy Health : 25\s+Player Health : 70/);
    // The live region speaks once per change, here the blow of the fight.
    const said = await page.evaluate(() => window.said);
    assert.deepEqual(said, ['Player Health : 70   Weapon : Pulse Rifle']);
    assert.equal(await statusOf(page), said.at(-1));
    // A resumed game's transcript is heard the same.
    await page.reload();
    await waitForRead(page);
    assert.equal(await transcriptOf(page), printed);
    assert.equal(await page.locator('#transcript').ariaSnapshot(), heard);
    await page.context().close();
});

test('the panels are labelled regions, reached from a skip link', async () => {
    const page = await openPage(DESK);
    await waitForRead(page);
    // The skip links come first in the order of Tab.
    const first = await page.evaluate(() => document.querySelector('a[href], button, input, [tabindex]').textContent);
    assert.equal(first, 'Skip to the command line');
    await page.locator('.skip-links a', { hasText: 'Skip to the panels' }).focus();
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'panel-buttons');
    for (const [button, name] of [['saves', 'Saves'], ['manual', 'How to play'], ['map', 'Map']]) {
        await page.click(`#toggle-${button}`);
        assert.equal(await page.getByRole('region', { name, exact: true }).count(), 1, name);
    }
    await page.context().close();
});

// ---- A page that fits the hand ----

const suggestionsOf = (page) => page.locator('#suggestions button').evaluateAll((buttons) => buttons.map((b) => b.dataset.line));

async function tapSuggestion(page, line) {
    await page.locator('#suggestions button').filter({ hasText: line.trim() }).first().tap();
    assert.equal(await page.inputValue('#command'), line);
}

async function tapSend(page) {
    const count = await reads(page);
    await page.locator('#send').tap();
    return waitForRead(page, count);
}

// The console game's transcript, played to the end of its input, goes on
// with the prompt that the page shows beside its input.
function expectNativeSoFar(shown, native) {
    assert.equal(shown, native.slice(0, shown.length));
    assert.equal(native.slice(shown.length), ' > \n');
}

async function typeAndSend(page, line) {
    await page.fill('#command', line);
    await tapSend(page);
}

test('suggestions follow the prompt: Quit\'s question, a line in other capitals, a fight; the answers stay the console game\'s', async () => {
    const lines = ['Quit', 'N', 'go east', 'Go East', 'attack ingenoid', 'Help Me'];
    const native = nativeTranscript(lines, { level: path.join(fixtures, 'combat.xml') }).then((played) => played.text);
    const page = await openPage(PHONE, '/?level=fixtures/combat.xml');
    await waitForRead(page);
    assert.ok((await suggestionsOf(page)).includes('Go '));

    await typeAndSend(page, 'Quit');
    assert.deepEqual(await suggestionsOf(page), ['Y', 'N']);
    await tapSuggestion(page, 'N');
    await tapSend(page);
    assert.ok((await suggestionsOf(page)).includes('Quit'), 'a command prompt again');

    // Refused for its capitals: the line the game takes comes first.
    await typeAndSend(page, 'go east');
    assert.match(await transcriptOf(page), / > go east\nInvalid Command\n/);
    assert.equal((await suggestionsOf(page))[0], 'Go East');
    await tapSuggestion(page, 'Go East');
    await tapSend(page);

    // In the Barracks' fight: only what the combat prompt takes, with Help Me.
    assert.match(await transcriptOf(page), /A hostile Ingenoid spotted you/);
    const fight = ['Attack ', 'Drop ', 'Examine ', 'Hack ', 'Help Me', 'List ', 'Take ', 'Use '];
    assert.deepEqual(await suggestionsOf(page), fight);
    await typeAndSend(page, 'attack ingenoid');
    assert.deepEqual(await suggestionsOf(page), ['Attack Ingenoid', ...fight]);
    await tapSuggestion(page, 'Help Me');
    await tapSend(page);
    assert.match(await transcriptOf(page), / > Help Me\nYou could use the commands : \n/);
    expectNativeSoFar(await transcriptOf(page), await native);
    await page.context().close();
});

test('Send and a tapped suggestion leave the focus in the input, so a phone\'s keyboard stays up', async () => {
    const page = await openPage(PHONE);
    await waitForRead(page);
    await page.locator('#command').tap();
    await page.locator('#suggestions button', { hasText: 'Examine' }).tap();
    assert.equal(await page.evaluate(() => document.activeElement.id), 'command');
    await page.keyboard.type('Room');
    await tapSend(page);
    assert.match(await transcriptOf(page), / > Examine Room\n/);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'command');
    await page.context().close();
});

test('one tap saves from the Saves panel; a Load that would put carried items down asks first, and says so', async () => {
    const lines = ['Go East', 'Save Cargo Hold 1.xml', 'Take Battery Pack', 'Load Cargo Hold 1.xml', 'Load Cargo Hold 1.xml'];
    const native = nativeTranscript(lines).then((played) => played.text);
    const page = await openPage(PHONE);
    await waitForRead(page);
    await typeAndSend(page, 'Go East');
    await page.locator('#toggle-saves').tap();
    let count = await reads(page);
    await page.locator('#save-here').tap();
    await waitForRead(page, count);
    assert.match(await transcriptOf(page), / > Save Cargo Hold 1\.xml\n Progress Saved ! \n/);
    // On a phone the panel gives way to the answer.
    assert.ok(await page.locator('#saves').isHidden());
    await page.locator('#toggle-saves').tap();
    await page.waitForSelector('button[aria-label="Load Cargo Hold 1.xml"]');
    await page.locator('#saves .close-panel').tap();
    // The Save suggestion offers the next ready name.
    await page.fill('#command', 'Save ');
    await page.dispatchEvent('#command', 'input');
    assert.equal((await suggestionsOf(page))[0], 'Save Cargo Hold 2.xml');
    await typeAndSend(page, 'Take Battery Pack');

    await page.locator('#toggle-saves').tap();
    const before = await transcriptOf(page);
    await page.locator('button[aria-label="Load Cargo Hold 1.xml"]').tap();
    await page.waitForSelector('#confirm[open]');
    const question = await page.locator('#confirm-question').textContent();
    assert.match(question, /puts down .*Battery Pack.* in Cargo Hold/);
    await page.locator('#confirm-no').tap();
    assert.equal(await transcriptOf(page), before, 'nothing loaded on No');
    await page.locator('button[aria-label="Load Cargo Hold 1.xml"]').tap();
    count = await reads(page);
    await page.locator('#confirm-yes').tap();
    await waitForRead(page, count);
    assert.match(await transcriptOf(page), / Dropped Battery Pack in the room. \n Successfully Loaded Cargo Hold 1\.xml\n/);
    assert.ok(await page.locator('#saves').isHidden());
    // Carrying nothing the save lacks, the Load asks nothing.
    await page.locator('#toggle-saves').tap();
    count = await reads(page);
    await page.locator('button[aria-label="Load Cargo Hold 1.xml"]').tap();
    await waitForRead(page, count);
    assert.ok(await page.locator('#confirm').evaluate((dialog) => !dialog.open));
    expectNativeSoFar(await transcriptOf(page), await native);
    await page.context().close();
});

// Whether the element's middle is in the viewport and not covered.
const reachable = (page, selector) => page.locator(selector).evaluate((element) => {
    const box = element.getBoundingClientRect();
    const x = box.left + box.width / 2;
    const y = box.top + box.height / 2;
    return box.width > 0 && box.left >= 0 && box.right <= innerWidth && box.top >= 0 && box.bottom <= innerHeight &&
        element.contains(document.elementFromPoint(x, y));
});

async function swipe(page, from, to) {
    const session = await page.context().newCDPSession(page);
    const point = (x, y) => [{ x, y, id: 1 }];
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from.x, from.y) });
    for (let step = 1; step <= 8; step++) {
        const x = from.x + ((to.x - from.x) * step) / 8;
        await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(x, from.y) });
    }
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await session.detach();
}

test('the first screen at 320, 360 and 375 px: How to play and Map in reach, nothing sideways, the opening from its first line', async () => {
    for (const width of [320, 360, 375]) {
        const page = await openPage({ ...PHONE, viewport: { width, height: 640 } });
        await waitForRead(page);
        for (const button of ['#toggle-manual', '#toggle-map']) assert.ok(await reachable(page, button), `${button} at ${width}`);
        const sideways = await page.evaluate(() => [...document.querySelectorAll('body, body *')]
            .filter((one) => one.scrollWidth > one.clientWidth + 1 && one.clientWidth > 1 &&
                getComputedStyle(one).overflowX !== 'visible' && !one.closest('[hidden]'))
            .map((one) => one.id || one.className));
        assert.deepEqual(sideways, [], `scrolls sideways at ${width}`);
        assert.equal(await page.evaluate(() => getComputedStyle(document.documentElement).overscrollBehaviorX), 'none');
        const at = await page.evaluate(() => ({ href: location.href, length: history.length }));
        for (const y of [40, 300]) {
            await swipe(page, { x: 10, y }, { x: width - 10, y });
            await swipe(page, { x: width - 10, y }, { x: 10, y });
        }
        assert.deepEqual(await page.evaluate(() => ({ href: location.href, length: history.length })), at);
        assert.equal(await page.evaluate(() => scrollX), 0);
        // The verbs wrap, and a row cut by the edge shows that more follow.
        const verbs = await page.evaluate(() => {
            const box = document.getElementById('suggestions').getBoundingClientRect();
            const buttons = [...document.querySelectorAll('#suggestions button')].map((b) => b.getBoundingClientRect());
            return {
                count: buttons.length,
                sideways: buttons.filter((b) => b.right > box.right + 1).length,
                unseen: buttons.filter((b) => b.top >= box.bottom).length,
                cut: buttons.filter((b) => b.top < box.bottom - 4 && b.bottom > box.bottom + 1).length,
            };
        });
        assert.equal(verbs.count, 14);
        assert.equal(verbs.sideways, 0, `verbs out of sight sideways at ${width}`);
        assert.ok(verbs.unseen === 0 || verbs.cut > 0, `verbs out of sight with no sign at ${width}: ${JSON.stringify(verbs)}`);
        // The opening, from its first line.
        assert.equal(await page.locator('#transcript').evaluate((node) => node.scrollTop), 0);
        assert.match(await transcriptOf(page), /^Initializing Game\.\.\./);
        await screenshot(page, `first-screen-${width}`);
        await page.context().close();
    }
});

test('How to play: the manual\'s tables as tables, written for the browser; on a phone over the whole screen, and closed back to the newest answer', async () => {
    const page = await openPage(PHONE);
    await typeLines(page, ['Go East', 'Examine Room']);
    const newest = () => page.evaluate(() => {
        const echoes = document.querySelectorAll('#transcript .echo');
        const echo = echoes[echoes.length - 1].getBoundingClientRect();
        const view = document.getElementById('transcript').getBoundingClientRect();
        return echo.top >= view.top - 1 && echo.bottom <= view.bottom + 1;
    });
    assert.ok(await newest());
    await page.locator('#toggle-manual').tap();
    const manual = page.locator('#manual');
    assert.ok((await manual.locator('table').count()) >= 2, 'the robots and the commands as tables');
    assert.ok((await manual.locator('th', { hasText: 'Command' }).count()) >= 1);
    const text = await manual.textContent();
    assert.doesNotMatch(text, /\|\s*---/, 'no raw table');
    for (const word of [/\bmake\b/i, /\bterminal\b/i, /Ctrl-C/i, /\bfolders?\b/i]) assert.doesNotMatch(text, word);
    assert.match(text, /Saves panel/);
    // Once it has slid in.
    await manual.evaluate((panel) => Promise.all(panel.getAnimations().map((one) => one.finished)));
    const box = await manual.boundingBox();
    assert.deepEqual([box.x, box.y, box.width, Math.round(box.height)], [0, 0, 375, 667]);
    await page.locator('#manual .close-panel').tap();
    assert.ok(await manual.isHidden());
    assert.ok(await newest(), 'the newest answer in view again');
    await page.context().close();
});

test('Open level… says in one line what a level is before its picker', async () => {
    const page = await openPage(DESK);
    await waitForRead(page);
    await page.click('#open-level');
    await page.waitForSelector('#level-dialog[open]');
    assert.match(await page.locator('#level-dialog-text').textContent(), /A level is a whole station in one XML file.*how to write one/s);
    await expectNoViolations(page, 'with the level dialog open');
    await page.keyboard.press('Escape');
    assert.ok(await page.locator('#level-dialog').evaluate((dialog) => !dialog.open));
    await page.context().close();
});

test('the whole station fits the map panel on a phone; zoom changes its scale, by button, key and pinch; the caption clear of the text', async () => {
    const page = await openPage(PHONE);
    await waitForRead(page);
    await page.locator('#toggle-map').tap();
    await page.locator('#map-whole').tap();
    const sizes = () => page.evaluate(() => {
        const frame = document.getElementById('map-picture');
        const svg = document.getElementById('map-svg');
        return {
            width: svg.getBoundingClientRect().width,
            height: svg.getBoundingClientRect().height,
            frameWidth: frame.clientWidth,
            frameHeight: parseFloat(getComputedStyle(frame).maxHeight),
            natural: svg.viewBox.baseVal.width,
        };
    });
    const fitted = await sizes();
    assert.ok(fitted.width <= fitted.frameWidth + 1 && fitted.height <= fitted.frameHeight + 1, JSON.stringify(fitted));
    assert.ok(fitted.natural > fitted.frameWidth, 'the station is wider than a phone');
    await expectDeckWordsUnderTheirRooms(page);
    await page.locator('#map-zoom-in').tap();
    const zoomed = await sizes();
    assert.ok(Math.abs(zoomed.width / fitted.width - 1.25) < 0.02, `${zoomed.width} after ${fitted.width}`);
    await page.locator('#map-picture').focus();
    await page.keyboard.press('+');
    assert.ok((await sizes()).width > zoomed.width * 1.2);
    await page.keyboard.press('0');
    assert.equal((await sizes()).width, fitted.width);
    // Two fingers apart: a pinch zooms in.
    const box = await page.locator('#map-picture').boundingBox();
    const session = await page.context().newCDPSession(page);
    const middle = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    const fingers = (apart) => [{ x: middle.x - apart, y: middle.y, id: 1 }, { x: middle.x + apart, y: middle.y, id: 2 }];
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(20) });
    for (const apart of [30, 40, 50, 60]) await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(apart) });
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    assert.ok((await sizes()).width > fitted.width * 2, 'pinched');
    // The caption is clear of the map above it and of the list below.
    const clear = await page.evaluate(() => {
        const caption = document.getElementById('map-caption').getBoundingClientRect();
        const frame = document.getElementById('map-picture').getBoundingClientRect();
        const heading = document.getElementById('map-list-heading').getBoundingClientRect();
        return caption.top >= frame.bottom - 1 && caption.bottom <= heading.top + 1;
    });
    assert.ok(clear);
    await screenshot(page, 'map-whole-375x667');
    await page.context().close();
});
