// The transcript: what the game printed and what was typed, as printed.
// Text waits in a batch until the page next waits for the player (or the
// next frame), then goes in at once, in a block of its own: adding a line
// lays out only the newest block, and the page scrolls once per batch.
// Blocks go in chunks of a few dozen, so that the layout after each batch
// walks the chunks and the newest chunk's blocks, not every block so far.
// A long text goes in pieces, each a block that the browser lays out only
// while it is in view (style.css): a huge description costs about its size,
// not the layout of all of it at once.
import { page } from './dom.js';

let batch = document.createDocumentFragment();
let batched = false;
let lastBlock = null;
let lastChunk = null;
const CHUNK_BLOCKS = 50;
const PIECE_CHARS = 16384;
let blockEndsLine = true;
let batchEndsLine = true;
let frame = 0;
let unshown = false;
// The echo of the newest line typed: the newest answer is read from there.
let newestEcho = null;
const silent = new Set(['typed', 'echo', 'status-line']);

export function clearTranscript() {
  batch = document.createDocumentFragment();
  batched = false;
  lastBlock = null;
  lastChunk = null;
  blockEndsLine = true;
  unshown = false;
  newestEcho = null;
  page.transcript.textContent = '';
}

function spanOf(text, kind) {
  const span = document.createElement('span');
  if (kind) span.className = kind;
  // The player has just typed the command, and a screen reader already spoke
  // it; the prompt before it would only be noise. The status line is heard
  // from the status bar, when it changes.
  if (silent.has(kind)) span.setAttribute('aria-hidden', 'true');
  if (kind === 'status-line') fillUnbroken(span, text);
  else span.textContent = text;
  if (kind === 'echo') newestEcho = span;
  return span;
}

// The status line breaks only at its tabs, never between a label and its
// number: each part between tabs is a piece of its own that does not wrap.
function fillUnbroken(span, text) {
  text.split('\t').forEach((part, index) => {
    if (index > 0) span.appendChild(document.createTextNode('\t'));
    if (part === '') return;
    const piece = document.createElement('span');
    piece.className = 'unbroken';
    piece.textContent = part;
    span.appendChild(piece);
  });
}

// Where the newest answer begins, in the transcript's scrolled content: its
// echo's line, or the top when nothing was typed yet (the opening).
export function newestAnswerTop() {
  if (!newestEcho || !newestEcho.isConnected) return 0;
  const transcript = page.transcript;
  const padding = parseFloat(getComputedStyle(transcript).paddingTop) || 0;
  const top = newestEcho.getBoundingClientRect().top - transcript.getBoundingClientRect().top;
  return Math.max(0, Math.floor(top + transcript.scrollTop - padding));
}

// The newest answer in view: all of it when it fits, else from its first line.
export function scrollToNewest() {
  const transcript = page.transcript;
  const end = transcript.scrollHeight - transcript.clientHeight;
  transcript.scrollTop = Math.min(end, newestAnswerTop());
}

export function append(text, kind) {
  if (text === '') return;
  let at = pieceEnd(text, 0);
  addToBatch(text.slice(0, at), kind);
  while (at < text.length) {
    const end = pieceEnd(text, at);
    addPiece(text.slice(at, end), kind);
    at = end;
  }
  if (!frame) frame = requestAnimationFrame(showBatch);
}

function addToBatch(text, kind) {
  batch.appendChild(spanOf(text, kind));
  batched = true;
  unshown = true;
  batchEndsLine = text.endsWith('\n');
}

// Where the piece of text from at ends: after a line's end in its second
// half, else after a blank, else at its length (never inside a pair of
// UTF-16 units).
function pieceEnd(text, at) {
  const limit = at + PIECE_CHARS;
  if (limit >= text.length) return text.length;
  const from = at + PIECE_CHARS / 2;
  // Searched in the second half alone: lastIndexOf on the whole text would
  // walk back to its start when the text has no line end.
  const half = text.substring(from, limit);
  const lineEnd = half.lastIndexOf('\n');
  if (lineEnd >= 0) return from + lineEnd + 1;
  const blank = half.lastIndexOf(' ');
  if (blank >= 0) return from + blank + 1;
  const code = text.charCodeAt(limit - 1);
  return code >= 0xd800 && code <= 0xdbff ? limit - 1 : limit;
}

function addPiece(text, kind) {
  placeBatch();
  lastBlock = document.createElement('div');
  lastBlock.className = 'block piece';
  lastBlock.appendChild(spanOf(text, kind));
  chunkWithRoom().appendChild(lastBlock);
  blockEndsLine = text.endsWith('\n');
  unshown = true;
}

// A line cut by a batch goes on in the same block, so that it stays one line.
function placeBatch() {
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
}

export function showBatch() {
  if (frame) cancelAnimationFrame(frame);
  frame = 0;
  if (!unshown) return;
  unshown = false;
  placeBatch();
  scrollToNewest();
}

function chunkWithRoom() {
  if (!lastChunk || lastChunk.childElementCount >= CHUNK_BLOCKS) {
    lastChunk = document.createElement('div');
    lastChunk.className = 'chunk';
    page.transcript.appendChild(lastChunk);
  }
  return lastChunk;
}
