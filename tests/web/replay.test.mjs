// Where a game played back stops agreeing with its record, and the game it
// resumes: up to the line whose answer no longer agrees (web/src/replay.js).
// Run under node: the records are made here, entry by entry.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { agreedEntries, linesIn, oldTranscript } from '../../web/src/replay.js';

// A record from a compact script: 'L' a line (its check after its echo),
// 'P' what was printed up to a prompt (its check there), 'S' a save kept.
function record(script) {
    let line = 0;
    return [...script].map((kind) => {
        if (kind === 'L') return { line: `line ${++line}`, check: `after echo ${line}`, shown: ` > line ${line}\n` };
        if (kind === 'P') return { shown: `answer ${line}\n`, check: `at prompt ${line}` };
        return { save: '/saves/a.xml', kept: true };
    });
}

// replay: how far it got (at), the last check that agreed, the one that did
// not (-1: none, the game ended or stopped instead).
const cases = [
    { name: 'the third answer differs, at its prompt', script: 'PLPLPLSPLP', lastAgreed: 5, disagreed: 7, at: 8, lines: 2 },
    { name: 'the third answer differs, seen at the fourth echo (typed ahead)', script: 'PLLLLP', lastAgreed: 3, disagreed: 4, at: 5, lines: 2 },
    { name: 'the third echo differs after the second answer agreed', script: 'PLPLPLP', lastAgreed: 4, disagreed: 5, at: 6, lines: 2 },
    { name: 'the opening differs', script: 'PLPLP', lastAgreed: -1, disagreed: 0, at: 1, lines: 0 },
    { name: 'the first echo differs', script: 'LPLP', lastAgreed: -1, disagreed: 0, at: 1, lines: 0 },
    { name: 'the game ended on the fourth line', script: 'PLPLPLPLP', lastAgreed: 7, disagreed: -1, at: 8, lines: 3 },
];

for (const one of cases) {
    test(`resumed after the lines that agree: ${one.name}`, () => {
        const entries = record(one.script);
        const replay = { entries, at: one.at, lastAgreed: one.lastAgreed, disagreed: one.disagreed };
        assert.equal(linesIn(entries, agreedEntries(replay)), one.lines);
    });
}

test('the old transcript: the text the record kept, or the lines of a record of an older build', () => {
    assert.equal(oldTranscript(record('PLPLP')), 'answer 0\n > line 1\nanswer 1\n > line 2\nanswer 2\n');
    const older = [{ line: 'Go East', check: '1:a' }, { load: '/saves/a.xml', file: '0:x' }, { line: 'List Inventory', check: '2:b' }];
    assert.equal(oldTranscript(older), ' > Go East\n > List Inventory\n');
});
