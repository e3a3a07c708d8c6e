// The transcript: what the game printed and what was typed, as printed.
// Text waits in a batch until the page next waits for the player (or the
// next frame), then goes in at once, in a block of its own: adding a line
// lays out only the newest block, and the page scrolls once per batch.
// Blocks go in chunks of a few dozen, so that the layout after each batch
// walks the chunks and the newest chunk's blocks, not every block so far.
import { page } from './dom.js';

let batch = document.createDocumentFragment();
let batched = false;
let lastBlock = null;
let lastChunk = null;
const CHUNK_BLOCKS = 50;
let blockEndsLine = true;
let batchEndsLine = true;
let frame = 0;
const silent = new Set(['typed', 'echo', 'status-line']);

export function clearTranscript() {
  batch = document.createDocumentFragment();
  batched = false;
  lastBlock = null;
  lastChunk = null;
  blockEndsLine = true;
  page.transcript.textContent = '';
}

export function append(text, kind) {
  if (text === '') return;
  const span = document.createElement('span');
  if (kind) span.className = kind;
  // The player has just typed the command, and a screen reader already spoke
  // it; the prompt before it would only be noise. The status line is heard
  // from the status bar, when it changes.
  if (silent.has(kind)) span.setAttribute('aria-hidden', 'true');
  span.textContent = text;
  batch.appendChild(span);
  batched = true;
  batchEndsLine = text.endsWith('\n');
  if (!frame) frame = requestAnimationFrame(showBatch);
}

// A line cut by a batch goes on in the same block, so that it stays one line.
export function showBatch() {
  if (frame) cancelAnimationFrame(frame);
  frame = 0;
  if (!batched) return;
  if (!lastBlock || blockEndsLine) {
    lastBlock = document.createElement('div');
    lastBlock.className = 'block';
    chunkWithRoom().appendChild(lastBlock);
  }
  lastBlock.appendChild(batch);
  batch = document.createDocumentFragment();
  batched = false;
  blockEndsLine = batchEndsLine;
  page.transcript.scrollTop = page.transcript.scrollHeight;
}

function chunkWithRoom() {
  if (!lastChunk || lastChunk.childElementCount >= CHUNK_BLOCKS) {
    lastChunk = document.createElement('div');
    lastChunk.className = 'chunk';
    page.transcript.appendChild(lastChunk);
  }
  return lastChunk;
}

// A running fingerprint of a transcript, to check that a resumed game prints
// the same as the game it resumes: extended by each text, at its own cost.
export const newHash = () => ({ length: 0, hash: 0x811c9dc5 });

export function extendHash(state, text) {
  let hash = state.hash;
  for (let i = 0; i < text.length; i++) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  state.hash = hash;
  state.length += text.length;
}

export const hashOf = (state) => `${state.length}:${state.hash.toString(16)}`;
