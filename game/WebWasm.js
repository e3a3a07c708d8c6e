// Runs first inside quill.js: the WebAssembly rides in quill.js itself, so
// that the page also plays opened straight from disk, where nothing can be
// fetched. After the link, tools/web/inline-wasm.mjs writes the module's
// bytes into the text below, one character a byte: gzipped, that costs a
// third less than the base64 of a single-file build.
if (!Module['wasmBinary']) {
    var quillWasmText = "@QUILL_WASM@";
    var quillWasmBytes = new Uint8Array(quillWasmText.length);
    for (var quillByte = 0; quillByte < quillWasmText.length; quillByte++) {
        quillWasmBytes[quillByte] = quillWasmText.charCodeAt(quillByte);
    }
    Module['wasmBinary'] = quillWasmBytes;
}
