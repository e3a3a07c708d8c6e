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

test('when the on-screen keyboard shrinks the view, the newest answer stays in sight', async () => {
    const page = await openPage(PHONE);
    await typeLines(page, ['Examine Room', 'Go East', 'Examine Room', 'Go West', 'Examine Room']);
    const lastLineVisible = () => page.evaluate(() => {
        const transcript = document.getElementById('transcript');
        // The transcript's newest span: text goes in as chunks of blocks of spans.
        const spans = transcript.querySelectorAll('span');
        const last = spans[spans.length - 1].getBoundingClientRect();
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
