// Every transcript under tests/transcripts, played by the web edition's
// engine under node and compared byte for byte, as the native transcript
// tests do. Arguments: the engine (quill.js), then optional name filters.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadEngine, play } from './engine.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const [enginePath, ...filters] = process.argv.slice(2);
const createQuill = loadEngine(enginePath);

function readTranscript(file) {
    const text = fs.readFileSync(file, 'latin1');
    const at = text.search(/^----\n/m);
    if (at < 0) throw new Error(`${file}: no ---- separator`);
    const transcript = { input: [], copies: [], folders: [], expected: text.slice(at + 5) };
    for (const line of text.slice(0, at).split('\n')) {
        // The file is read byte for byte; a typed line reaches the game as its
        // bytes in UTF-8.
        if (line.startsWith('> ')) transcript.input.push(utf8(line.slice(2)));
        else if (line === '>') transcript.input.push('');
        else if (line.startsWith('level: ')) transcript.level = line.slice(7);
        else if (line === 'opening: keep') transcript.keepOpening = true;
        else if (line === 'pauses: show') transcript.showPauses = true;
        else if (line.startsWith('copy: ')) transcript.copies.push(line.slice(6));
        else if (line.startsWith('mkdir: ')) transcript.folders.push(line.slice(7));
        else if (line !== '' && line !== 'files: fresh' && !line.startsWith('#')) {
            throw new Error(`${file}: unknown header line: ${line}`);
        }
    }
    return transcript;
}

function utf8(bytes) {
    return Buffer.from(bytes, 'latin1').toString('utf8');
}

function allTranscripts(folder) {
    return fs
        .readdirSync(folder, { recursive: true })
        .filter((name) => name.endsWith('.txt'))
        .sort();
}

const fixtures = path.join(root, 'tests/fixtures');
const saves = '/play';
let played = 0;
let failed = 0;
for (const name of allTranscripts(path.join(root, 'tests/transcripts'))) {
    if (filters.length > 0 && !filters.some((one) => name.includes(one))) continue;
    played += 1;
    const transcript = readTranscript(path.join(root, 'tests/transcripts', name));
    // The level under the same absolute path as in the native tests, so that
    // a refusal names the same file.
    const level = transcript.level.includes('/')
        ? path.join(root, transcript.level)
        : path.join(fixtures, transcript.level);
    const files = { [level]: fs.readFileSync(level) };
    for (const copy of transcript.copies) {
        files[`${saves}/${path.basename(copy)}`] = fs.readFileSync(path.join(fixtures, copy));
    }
    const result = await play(createQuill, {
        level,
        files,
        folders: transcript.folders.map((one) => `${saves}/${one}`),
        saves,
        lines: transcript.input,
        showPauses: transcript.showPauses,
        keepOpening: transcript.keepOpening,
    });
    const output = Buffer.from(result.output, 'utf8').toString('latin1');
    if (output === transcript.expected) {
        console.log(`ok   ${name}`);
        continue;
    }
    failed += 1;
    let at = 0;
    while (at < output.length && output[at] === transcript.expected[at]) at += 1;
    const from = Math.max(0, at - 80);
    console.log(`FAIL ${name}\n  first difference at byte ${at}`);
    console.log(`  expected: ${JSON.stringify(transcript.expected.slice(from, at + 80))}`);
    console.log(`  actual:   ${JSON.stringify(output.slice(from, at + 80))}`);
}
console.log(`${played - failed} of ${played} transcripts played exactly by the web edition`);
process.exit(failed === 0 && played > 0 ? 0 : 1);
