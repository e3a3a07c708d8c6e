// The input: typed lines go to the game, Tab asks the game to complete, Up
// and Down walk the history. Answers wait in the game's queue until it reads.
import { answer, wantsCommandPrompt } from './answers.js';
import { page, setState } from './dom.js';
import { currentGame } from './game.js';
import { forgetDraft, recall, remember, resetRecall } from './history.js';

// The first answer that fits the read the game waits on, if any: a Load from
// the saves panel waits for a command prompt, and lets typed lines by.
export function deliverQueued(current) {
  if (!current || !current.read) return;
  const at = queuedFor(current, current.read.command);
  if (at < 0) return;
  const [next] = current.queue.splice(at, 1);
  deliver(current, next);
}

// Where the first answer for a read of that kind waits in the queue, or -1.
export const queuedFor = (current, command) =>
  current.queue.findIndex((one) => command || !wantsCommandPrompt(one));

function deliver(current, next) {
  const read = current.read;
  current.read = null;
  setState('busy');
  page.completions.textContent = '';
  // The game echoes it as it takes it (engine.js, onTyped).
  current.taken = next;
  if (next.kind === 'line') {
    if (read.command) remember(next.text);
    else resetRecall();
  }
  read.resolve(next);
}

// Asks the game for a save to download, unseen in the transcript; false
// when the game is not waiting for a line.
export function askForSave(current) {
  if (!current || !current.read || current.replay) return false;
  const read = current.read;
  current.read = null;
  current.downloading = true;
  setState('busy');
  read.resolve(answer.save());
  return true;
}

// An answer given by a button rather than typed: it waits its turn with the
// lines typed, and the focus stays in the input.
export function giveAnswer(current, one) {
  if (!current || current.ended) return;
  current.queue.push(one);
  deliverQueued(current);
  page.input.focus();
}

// The saves panel's Load: the game loads the save at its next command prompt.
export const loadSave = (current, name) => giveAnswer(current, answer.open(name));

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
  current.queue.push(answer.line(line));
  deliverQueued(current);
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
  read.resolve(answer.complete(input.value.slice(0, input.selectionStart)));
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
