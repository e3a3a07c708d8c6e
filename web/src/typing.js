// The input: typed lines go to the game, Tab asks the game to complete, Up
// and Down walk the history.
import { page, setState } from './dom.js';
import { SAVES } from './files.js';
import { forgetDraft, recall, remember, resetRecall } from './history.js';
import { currentGame } from './engine.js';
import { makeRecord } from './record.js';
import { writeRecord } from './storage.js';
import { append } from './transcript.js';

// A line as the game takes it: a final carriage return dropped, the line
// cut at 1 MiB of its UTF-8 bytes.
export function asTaken(line) {
  const ended = line.endsWith('\r') ? line.slice(0, -1) : line;
  const bytes = new TextEncoder().encode(ended);
  return bytes.length <= 1048576 ? ended : new TextDecoder().decode(bytes.subarray(0, 1048576));
}

export function deliverQueued() {
  const current = currentGame();
  if (!current || !current.read || current.queue.length === 0) return;
  deliver(current, current.queue.shift());
}

// What a Load reads is kept with the line, so that the game comes back the
// same even when that save has changed or gone since.
function loadedBy(current, line) {
  const load = /^Load (.+)$/.exec(line);
  if (!load) return undefined;
  const name = load[1];
  let bytes = null;
  try {
    bytes = current.module.FS.readFile(`${SAVES}/${name}`);
  } catch (e) {
    bytes = null;
  }
  return { name, bytes };
}

export function deliver(current, line) {
  const read = current.read;
  current.read = null;
  setState('busy');
  page.completions.textContent = '';
  const entry = { text: line };
  const loaded = read.command ? loadedBy(current, line) : undefined;
  if (loaded) entry.loaded = loaded;
  current.lines.push(entry);
  const shown = asTaken(line);
  append(read.prompt, 'echo');
  append(shown, 'typed');
  append('\n');
  current.output += `${read.prompt}${shown}\n`;
  if (read.command) remember(line);
  else resetRecall();
  writeRecord(makeRecord(current));
  read.resolve(`L${line}`);
}

// A line for the game as if typed: the save panel's Load.
export function typeCommand(line) {
  const current = currentGame();
  if (!current || current.ended) return;
  current.queue.push(line);
  deliverQueued();
  page.input.focus();
}

export function showCompletion(addition, candidates) {
  const input = page.input;
  const list = candidates.split('\n').filter((one) => one !== '');
  if (addition) {
    const at = input.selectionStart;
    input.value = input.value.slice(0, at) + addition + input.value.slice(at);
    input.setSelectionRange(at + addition.length, at + addition.length);
    page.completions.textContent = '';
  } else if (list.length > 1) {
    page.completions.textContent = list.join('\n');
  } else {
    page.completions.textContent = list.length === 0 ? 'No completion.' : '';
  }
}

function submit(event) {
  event.preventDefault();
  const current = currentGame();
  if (!current || current.ended) return;
  const line = page.input.value;
  page.input.value = '';
  forgetDraft();
  // Typed during a pause, the line waits for the next prompt.
  current.queue.push(line);
  deliverQueued();
}

function askCompletion(event) {
  const input = page.input;
  // On an empty line Tab moves on, so that the keyboard never gets stuck here.
  if (input.value === '') return;
  event.preventDefault();
  const current = currentGame();
  if (!current || !current.read || !current.read.command) return;
  const read = current.read;
  current.read = null;
  setState('busy');
  read.resolve(`C${input.value.slice(0, input.selectionStart)}`);
}

function walkHistory(event, direction) {
  const line = recall(direction, page.input.value);
  if (line === null) return;
  event.preventDefault();
  page.input.value = line;
}

function keyDown(event) {
  if (event.key === 'Tab' && !event.shiftKey && !event.altKey && !event.ctrlKey) {
    askCompletion(event);
  } else if (event.key === 'ArrowUp') {
    walkHistory(event, -1);
  } else if (event.key === 'ArrowDown') {
    walkHistory(event, 1);
  }
}

export function listenToInput() {
  page.form.addEventListener('submit', submit);
  page.input.addEventListener('keydown', keyDown);
}
