// Every npm package the web tests install must run on the Node.js in use and
// on the oldest Node.js we support (the "engines" range of the tests' own
// package.json, the one Debian 12 ships), so that a version bump cannot break
// a fresh machine unnoticed. Run after `npm ci`: the packages are those of
// package-lock.json, each range read from the installed package.json.
// Usage: node tools/web/check-engines.mjs NPM_PROJECT_DIR
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

function readJson(file) {
    return JSON.parse(fs.readFileSync(file, 'utf8'));
}

function nodeRange(manifest) {
    const engines = manifest.engines;
    return engines && typeof engines.node === 'string' ? engines.node : null;
}

// The installed packages, by their folder under the project, with the range
// each states (null when it states none).
function installedRanges(projectDir) {
    const lock = readJson(path.join(projectDir, 'package-lock.json'));
    const found = [];
    for (const [where, entry] of Object.entries(lock.packages || {})) {
        if (where === '' || entry.link) continue;
        const manifestFile = path.join(projectDir, where, 'package.json');
        if (!fs.existsSync(manifestFile)) {
            if (!entry.optional) found.push({ where, missing: true });
            continue;
        }
        const manifest = readJson(manifestFile);
        found.push({ where, name: manifest.name, version: manifest.version, range: nodeRange(manifest) });
    }
    return found;
}

// The problems found, one line each; none when all is well.
export function checkEngines(projectDir, nodeVersion = process.versions.node) {
    const semver = createRequire(path.join(projectDir, 'package.json'))('semver');
    const ownRange = nodeRange(readJson(path.join(projectDir, 'package.json')));
    if (!ownRange) return [`${projectDir}/package.json states no engines.node range`];
    const oldest = semver.minVersion(ownRange).version;
    const problems = [];
    if (!semver.satisfies(nodeVersion, ownRange)) {
        problems.push(`the web tests need Node.js ${ownRange}, but this is Node.js ${nodeVersion}`);
    }
    for (const item of installedRanges(projectDir)) {
        if (item.missing) {
            problems.push(`${item.where} is in package-lock.json but not installed (run npm ci)`);
            continue;
        }
        if (!item.range) continue;
        const label = `${item.name} ${item.version} needs Node.js ${item.range}`;
        if (!semver.validRange(item.range)) {
            problems.push(`${label}, a range that cannot be read`);
        } else if (!semver.satisfies(nodeVersion, item.range)) {
            problems.push(`${label}, but this is Node.js ${nodeVersion}`);
        } else if (!semver.satisfies(oldest, item.range)) {
            problems.push(`${label}, but we support Node.js ${oldest} and later (engines.node ${ownRange})`);
        }
    }
    return problems;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const projectDir = path.resolve(process.argv[2] || '.');
    const problems = checkEngines(projectDir);
    for (const problem of problems) console.error(`engines: ${problem}`);
    if (problems.length > 0) {
        console.error(`engines: pin versions in ${path.join(projectDir, 'package.json')} that run on these`);
        process.exit(1);
    }
}
