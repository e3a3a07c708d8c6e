// Writes the engine's WebAssembly into its quill.js, in place of the
// "@QUILL_WASM@" that game/WebWasm.js leaves there, as a string of one
// character (U+0000 to U+00FF) a byte. Only the characters a string literal
// cannot hold as they are get an escape.
// Usage: node inline-wasm.mjs QUILL_JS QUILL_WASM
import fs from 'node:fs';

const [scriptPath, wasmPath] = process.argv.slice(2);
if (!scriptPath || !wasmPath) {
    console.error('usage: inline-wasm.mjs QUILL_JS QUILL_WASM');
    process.exit(2);
}
const placeholder = '"@QUILL_WASM@"';
const script = fs.readFileSync(scriptPath, 'utf8');
const at = script.indexOf(placeholder);
if (at < 0 || script.indexOf(placeholder, at + 1) >= 0) {
    console.error(`${scriptPath}: expected one ${placeholder}`);
    process.exit(1);
}

const escapes = { 0x0a: '\\n', 0x0d: '\\r', 0x22: '\\"', 0x5c: '\\\\' };
const isDigit = (byte) => byte >= 0x30 && byte <= 0x39;

function literalOf(bytes) {
    const parts = [];
    for (let i = 0; i < bytes.length; i++) {
        const byte = bytes[i];
        if (escapes[byte]) parts.push(escapes[byte]);
        // "\0" followed by a digit would read as an octal escape.
        else if (byte === 0) parts.push(isDigit(bytes[i + 1]) ? '\\x00' : '\\0');
        else parts.push(String.fromCharCode(byte));
    }
    return `"${parts.join('')}"`;
}

const literal = literalOf(fs.readFileSync(wasmPath));
fs.writeFileSync(scriptPath, script.slice(0, at) + literal + script.slice(at + placeholder.length));
