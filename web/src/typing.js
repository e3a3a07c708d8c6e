// The input: typed lines go to the game, Tab asks the game to complete, Up
// and Down walk the history.
import { page, setState } from './dom.js';
import { forgetDraft, recall, remember, resetRecall } from './history.js';
import { currentGame } from './engine.js';

export function deliverQueued() {
  const current = currentGame();
  if (!current || !current.read || current.queue.length === 0) return;
  deliver(current, current.queue.shift());
}

export function deliver(current, line) {
  const read = current.read;
  current.read = null;
  setState('busy');
  page.completions.textContent = '';
  // The game echoes it as it takes it (engine.js, onTyped).
  current.typed = line;
  if (read.command) remember(line);
  else resetRecall();
  read.resolve(`L${line}`);
}

// Asks the game for a save to download, unseen in the transcript; false
// when the game is not waiting for a line.
export function askForSave() {
  const current = currentGame();
  if (!current || !current.read || current.replay) return false;
  const read = current.read;
  current.read = null;
  current.downloading = true;
  setState('busy');
  read.resolve('S');
  return true;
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
