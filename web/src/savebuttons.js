// The saves panel's Save and Load buttons. Save types the game's own Save
// line with a ready name (the engine's quill_ready_save: the room and a
// number no save has yet); Load asks first when the Load would put down
// what the player carries that the save does not hold (quill_load_puts_down).
import { confirmFirst } from './confirm.js';
import { answer } from './answers.js';
import { page, setNotice } from './dom.js';
import { currentGame } from './game.js';
import { closePanel } from './panels.js';
import { askGame } from './queries.js';
import { deliverQueued, loadSave } from './typing.js';

const atCommandPrompt = (current) => current && !current.ended && current.read && current.read.command;

// A panel over the whole screen (a phone's) gives way to the game's answer.
function showAnswer() {
  if (getComputedStyle(page.saves).position === 'fixed') closePanel(page.saves, false);
  page.input.focus();
}

function saveHere() {
  const current = currentGame();
  const line = atCommandPrompt(current) ? askGame(current, 'quill_ready_save') : null;
  if (typeof line !== 'string') {
    setNotice('The game can save only at its prompt: answer it first, then Save.');
    return;
  }
  current.queue.push(answer.line(line));
  deliverQueued(current);
  showAnswer();
}

export async function loadAsked(name) {
  const current = currentGame();
  const items = atCommandPrompt(current) ? askGame(current, 'quill_load_puts_down', name) : null;
  if (Array.isArray(items) && items.length > 0) {
    const where = current.room ? ` in ${current.room}` : ' in this room';
    const question = `Loading ${name} puts down what you carry that this save does not hold: ` +
      `${items.join(', ')}. It stays${where}, to be taken again. Load?`;
    if (!(await confirmFirst(question, 'Load'))) return;
  }
  loadSave(currentGame(), name);
  showAnswer();
}

export function listenToSaveButtons() {
  document.getElementById('save-here').addEventListener('click', saveHere);
}
