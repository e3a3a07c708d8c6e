// The reading settings (text size, colours, line spacing, motion, the status
// line in the text): axe finds nothing in any theme or size, they are kept
// per browser and applied before the first paint, the colours and the motion
// follow the system's until chosen, and keyboard and touch reach them all.
// In Debian's Chromium driven by Playwright, in phone and desk contexts.
//
// Environment: QUILL_SITE (the built site), QUILL_GAME (the native game),
// QUILL_OUTPUT (where the screenshots go).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { DESK, PHONE, expectNoViolations, openPage as openUrl, screenshot, transcriptOf, typeLines, web } from './harness.mjs';

const openPage = (device, address = '/') => openUrl(web.origin + address, { device });

const THEMES = ['system', 'light', 'dark', 'sepia'];
const SIZES = ['small', 'normal', 'large', 'larger', 'largest'];

async function choose(page, setting, value, how = 'tap') {
    if (await page.locator('#settings').isHidden()) await page.locator('#toggle-settings')[how]();
    const button = page.locator(`#settings [data-setting="${setting}"] button[data-value="${value}"]`);
    await button[how]();
    assert.equal(await button.getAttribute('aria-pressed'), 'true');
}

async function closeSettings(page, how = 'tap') {
    await page.locator('#settings .close-panel')[how]();
}

const look = (page) => page.evaluate(() => {
    const root = getComputedStyle(document.documentElement);
    return {
        back: getComputedStyle(document.body).backgroundColor,
        fontSize: root.fontSize,
        lineHeight: getComputedStyle(document.getElementById('transcript')).lineHeight,
    };
});

test('each theme, on a phone and at a desk, and each text size on a phone: axe finds nothing, and a screenshot of each', async () => {
    for (const [device, size, how] of [[PHONE, '375x667', 'tap'], [DESK, '1280x800', 'click']]) {
        const page = await openPage(device, '/?level=fixtures/combat.xml');
        await typeLines(page, ['Examine Room', 'Go North']);
        const backs = new Set();
        for (const [scheme, themes] of [['dark', THEMES], ['light', ['system']]]) {
            await page.emulateMedia({ colorScheme: scheme });
            for (const theme of themes) {
                await choose(page, 'theme', theme, how);
                // At a desk the panel sits above the game, and axe sees both;
                // on a phone it covers the game, which is checked with it closed.
                if (device === DESK) await expectNoViolations(page, `with the settings open, ${theme} (system ${scheme}) at ${size}`);
                else if (theme === 'dark') await expectNoViolations(page, `with the settings open at ${size}`);
                await screenshot(page, `settings-${theme}-${scheme}-${size}`);
                await closeSettings(page, how);
                if (device === PHONE) await expectNoViolations(page, `in play, ${theme} (system ${scheme}) at ${size}`);
                await screenshot(page, `theme-${theme}-${scheme}-${size}`);
                backs.add((await look(page)).back);
            }
        }
        assert.equal(backs.size, 3, 'dark, light and sepia; the system\'s are the dark and the light');
        // The sizes, on the phone, where they matter most.
        if (device === DESK) {
            await page.context().close();
            continue;
        }
        const fontSizes = [];
        for (const textSize of SIZES) {
            await choose(page, 'size', textSize, how);
            await closeSettings(page, how);
            await expectNoViolations(page, `with ${textSize} text at ${size}`);
            await screenshot(page, `text-${textSize}-${size}`);
            fontSizes.push(parseFloat((await look(page)).fontSize));
        }
        assert.deepEqual([...fontSizes].sort((a, b) => a - b), fontSizes, 'each size larger than the one before');
        assert.equal(new Set(fontSizes).size, SIZES.length);
        await page.context().close();
    }
});

test('the settings are kept in this browser and applied before the first paint; colours and motion follow the system until chosen', async () => {
    const page = await openPage(PHONE);
    await typeLines(page, []);
    await page.emulateMedia({ colorScheme: 'dark', reducedMotion: 'reduce' });
    const dark = (await look(page)).back;
    await page.emulateMedia({ colorScheme: 'light', reducedMotion: 'reduce' });
    const light = (await look(page)).back;
    assert.notEqual(dark, light, 'the system\'s choice is followed');

    // Motion: a panel slides in on a phone, unless motion is reduced.
    const slides = async () => {
        await page.locator('#toggle-manual').tap();
        const name = await page.locator('#manual').evaluate((panel) => getComputedStyle(panel).animationName);
        await page.locator('#manual .close-panel').tap();
        return name !== 'none';
    };
    assert.equal(await slides(), false, 'the system asks for reduced motion');
    await choose(page, 'motion', 'full');
    await closeSettings(page);
    assert.equal(await slides(), true, 'full motion chosen');
    await page.emulateMedia({ colorScheme: 'light', reducedMotion: 'no-preference' });
    await choose(page, 'motion', 'reduced');
    await closeSettings(page);
    assert.equal(await slides(), false, 'reduced motion chosen');

    await choose(page, 'theme', 'sepia');
    await choose(page, 'size', 'largest');
    await choose(page, 'spacing', 'wider');
    await closeSettings(page);
    const chosen = await look(page);
    await page.emulateMedia({ colorScheme: 'dark' });
    assert.deepEqual(await look(page), chosen, 'a chosen theme holds whatever the system says');
    const kept = await page.evaluate(() => localStorage.getItem('quillandrine.settings'));
    assert.ok(kept.length < 200, kept);

    // The first frame after a reload is already drawn with them.
    await page.addInitScript(() => {
        requestAnimationFrame(() => {
            window.firstFrame = {
                back: getComputedStyle(document.body).backgroundColor,
                fontSize: getComputedStyle(document.documentElement).fontSize,
            };
        });
    });
    await page.reload();
    await typeLines(page, []);
    assert.deepEqual(await page.evaluate(() => window.firstFrame), { back: chosen.back, fontSize: chosen.fontSize });
    assert.deepEqual(await look(page), chosen);
    // Back to following the system.
    await choose(page, 'theme', 'system');
    assert.equal((await look(page)).back, dark);
    await page.context().close();
});

test('the settings by keyboard: Tab reaches every choice, Enter and Space choose', async () => {
    const page = await openPage(DESK);
    await typeLines(page, []);
    await page.focus('#toggle-settings');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'settings-heading');
    const choices = await page.locator('#settings [data-setting] button').count();
    const reached = new Set();
    for (let i = 0; i < choices + 1; i++) {
        await page.keyboard.press('Tab');
        const label = await page.evaluate(() => document.activeElement.closest('[data-setting]') &&
            `${document.activeElement.closest('[data-setting]').dataset.setting}=${document.activeElement.dataset.value}`);
        if (label) reached.add(label);
        if (label === 'spacing=wide') await page.keyboard.press('Space');
        if (label === 'statusLine=hidden') await page.keyboard.press('Enter');
    }
    assert.equal(reached.size, choices);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.spacing), 'wide');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.statusLine), 'hidden');
    await page.keyboard.press('Escape');
    assert.ok(await page.locator('#settings').isHidden());
    await page.context().close();
});

test('the status line can leave the text, the bar shows it; at 360 px neither breaks between a label and its number', async () => {
    const page = await openPage({ ...PHONE, viewport: { width: 360, height: 640 } });
    await typeLines(page, ['Examine Room', 'Go East']);
    // Each part between the tabs of the status line, and each of the bar's,
    // stays on one line.
    const broken = () => page.evaluate(() => [...document.querySelectorAll('#status-text .unbroken, #transcript .status-line .unbroken')]
        .filter((piece) => /\S/.test(piece.textContent) && piece.getClientRects().length !== 1 &&
            piece.getBoundingClientRect().height > parseFloat(getComputedStyle(piece).lineHeight) * 1.5)
        .map((piece) => piece.textContent));
    const pieces = await page.locator('#status-text .unbroken').allTextContents();
    assert.deepEqual(pieces, ['Player Health : 100', 'Weapon : Pulse Rifle']);
    assert.deepEqual(await broken(), []);
    await choose(page, 'size', 'largest');
    await closeSettings(page);
    assert.deepEqual(await broken(), []);

    const text = await transcriptOf(page);
    const shown = () => page.locator('#transcript').innerText();
    assert.match(await shown(), /Player Health : 100/);
    await choose(page, 'statusLine', 'hidden');
    await closeSettings(page);
    assert.doesNotMatch(await shown(), /Player Health/);
    assert.equal(await transcriptOf(page), text, 'the transcript itself is unchanged');
    assert.match(await page.locator('#status-text').textContent(), /Player Health : 100/);
    await page.context().close();
});
