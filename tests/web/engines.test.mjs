// tools/web/check-engines.mjs on small npm projects made for each case: the
// check must name the package and its range whenever one would not run on
// the Node.js in use or on the oldest one we support.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { checkEngines } from '../../tools/web/check-engines.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quill-engines-'));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

// packages: { name: { range, installed = true, optional = false } }
function project(name, ownRange, packages) {
    const dir = path.join(scratch, name);
    fs.mkdirSync(path.join(dir, 'node_modules'), { recursive: true });
    fs.symlinkSync(path.join(here, 'node_modules/semver'), path.join(dir, 'node_modules/semver'));
    const own = { name, engines: ownRange ? { node: ownRange } : undefined };
    fs.writeFileSync(path.join(dir, 'package.json'), JSON.stringify(own));
    const lock = { lockfileVersion: 3, packages: { '': own } };
    for (const [pkg, { range, installed = true, optional = false }] of Object.entries(packages)) {
        lock.packages[`node_modules/${pkg}`] = { version: '1.0.0', optional };
        if (!installed) continue;
        fs.mkdirSync(path.join(dir, 'node_modules', pkg), { recursive: true });
        const manifest = { name: pkg, version: '1.0.0', engines: range ? { node: range } : undefined };
        fs.writeFileSync(path.join(dir, 'node_modules', pkg, 'package.json'), JSON.stringify(manifest));
    }
    fs.writeFileSync(path.join(dir, 'package-lock.json'), JSON.stringify(lock));
    return dir;
}

const cases = [
    { name: 'all-run', own: '>=18', node: '18.20.4', packages: { a: { range: '>=18' }, b: { range: '>=4' }, c: {} }, want: [] },
    {
        name: 'too-new-for-this-node',
        own: '>=18',
        node: '18.20.4',
        packages: { 'playwright-core': { range: '>=20' } },
        want: ['playwright-core 1.0.0 needs Node.js >=20, but this is Node.js 18.20.4'],
    },
    {
        name: 'too-new-for-the-oldest',
        own: '>=18',
        node: '20.20.2',
        packages: { late: { range: '>=18.17' } },
        want: ['late 1.0.0 needs Node.js >=18.17, but we support Node.js 18.0.0 and later (engines.node >=18)'],
    },
    {
        name: 'node-older-than-ours',
        own: '>=18',
        node: '16.20.0',
        packages: { old: { range: '>=4' } },
        want: ['the web tests need Node.js >=18, but this is Node.js 16.20.0'],
    },
    {
        name: 'unreadable-range',
        own: '>=18',
        node: '18.20.4',
        packages: { odd: { range: 'eighteen' } },
        want: ['odd 1.0.0 needs Node.js eighteen, a range that cannot be read'],
    },
    {
        name: 'not-installed',
        own: '>=18',
        node: '18.20.4',
        packages: { gone: { installed: false }, maybe: { installed: false, optional: true } },
        want: ['node_modules/gone is in package-lock.json but not installed (run npm ci)'],
    },
];

for (const { name, own, node, packages, want } of cases) {
    test(`engines: ${name}`, () => {
        assert.deepEqual(checkEngines(project(name, own, packages), node), want);
    });
}

test('engines: a project that states no range of its own is refused', () => {
    const dir = project('no-own-range', null, {});
    assert.deepEqual(checkEngines(dir, '20.0.0'), [`${dir}/package.json states no engines.node range`]);
});
