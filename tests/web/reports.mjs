// What the engine reports to the page besides its text, played under node:
// every change of the status as the game prints it (in a fight too), the
// room, each save a Load reads with its bytes, and the end of the story.
// Argument: the engine (quill.js).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { answer } from '../../web/src/answers.js';
import { loadEngine, play } from './engine.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const createQuill = loadEngine(process.argv[2]);
const level = { level: '/station/gameLevel.xml', saves: '/play' };

// Plays the lines; the reports, each as [kind, ...values], in order with the
// text (a report is marked in the output as {kind}).
async function reportsOf(lines) {
    const reports = [];
    let output = '';
    const note = (kind) => (...values) => {
        reports.push([kind, ...values]);
        output += `{${kind}}`;
    };
    const played = await play(createQuill, {
        ...level,
        lines,
        keepOpening: true,
        reports: {
            quillStatus: note('status'),
            quillRoom: note('room'),
            quillLoaded: note('loaded'),
            quillStoryEnded: note('story-end'),
            quillShow: (text) => (output += text),
            quillTyped: (prompt, text) => (output += `${prompt}${text}\n`),
        },
    });
    return { reports, output, played };
}

// The walkthrough: each health the game prints, in a fight too, is reported
// when it changes; the story's end once, after it; each room it enters.
{
    const walkthrough = fs.readFileSync(path.join(root, 'tests/walkthrough.txt'), 'utf8').split('\n').filter(Boolean);
    const { reports, output } = await reportsOf(walkthrough);
    // The status comes as the page's status bar shows it: health, then weapon;
    // a new weapon is a report of its own.
    const changes = (values) => values.filter((value, i) => i === 0 || value !== values[i - 1]);
    const statuses = reports.filter(([kind]) => kind === 'status').map(([, text]) => text);
    const parts = statuses.map((text) => text.match(/^Player Health : ([0-9.]+) {3}Weapon : (.+)$/));
    assert.ok(parts.every(Boolean), `every status reads "Player Health : N   Weapon : W": ${statuses}`);
    const printed = [...output.matchAll(/Player Health : ([0-9.]+)/g)].map((match) => match[1]);
    assert.deepEqual(changes(parts.map(([, health]) => health)), changes(printed));
    const weapons = [...output.matchAll(/Weapon : (.*)\n/g)].map((match) => match[1]);
    assert.deepEqual(changes(parts.map(([, , weapon]) => weapon)), changes(weapons));
    assert.ok(changes(printed).length > 3, 'the walkthrough fights');
    const reported = statuses;
    assert.equal(reports.filter(([kind]) => kind === 'story-end').length, 1);
    // It names the ending's title, without the blanks that set it out.
    assert.deepEqual(reports.find(([kind]) => kind === 'story-end'), ['story-end', 'THANK YOU FOR PLAYING QUILLANDRINE']);
    assert.ok(output.indexOf('{story-end}') > output.indexOf('THANK YOU FOR PLAYING'));
    const rooms = reports.filter(([kind]) => kind === 'room').map(([, name]) => name);
    assert.equal(rooms[0], 'Landing Bay');
    assert.ok(rooms.every((name, i) => i === 0 || name !== rooms[i - 1]), 'a room is reported when it changes');
    console.log(`ok   the walkthrough: ${reported.length} status changes, ${rooms.length} rooms, the story's end`);
}

// A Load reports the file it read, by the path it opened, with its bytes; a
// Load that reads nothing reports nothing.
{
    const { reports, output, played } = await reportsOf(['Go East', 'Save a.xml', 'Load a.xml', 'Load a.xml/', 'Load nothing.xml']);
    const loads = reports.filter(([kind]) => kind === 'loaded');
    assert.equal(loads.length, 1);
    const [, loadedPath, bytes] = loads[0];
    assert.equal(loadedPath, '/play/a.xml');
    assert.deepEqual(Buffer.from(bytes), Buffer.from(played.module.FS.readFile('/play/a.xml')));
    assert.match(output, / Sorry ! Wrong file name a\.xml\/\n/);
    console.log('ok   a Load reports the file it read and its bytes');
}

// The saves panel's Load goes through the engine: the game loads the save as
// if its own Load line were typed, echo and all, and only at a command
// prompt; at Quit's question the engine asks again.
{
    const typed = await reportsOf(['Go East', 'Save a.xml', 'Go West', 'Load a.xml', 'Quit', 'N']);
    const opened = await reportsOf(['Go East', 'Save a.xml', 'Go West', answer.open('a.xml'), 'Quit', answer.open('a.xml'), 'N']);
    assert.equal(opened.output, typed.output);
    assert.match(opened.output, / > Load a\.xml\n\{loaded\} Successfully Loaded a\.xml\n/);
    console.log("ok   the panel's Load is the game's own Load, at a command prompt only");
}
