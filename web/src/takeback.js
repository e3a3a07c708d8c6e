// Undo and Redo: the game takes back the last command, or plays again one it
// took back, at its next command prompt. The buttons beside the input, and
// Ctrl+Z and Ctrl+Shift+Z on an empty line (with text in the line, they stay
// the browser's own undo of the text). At a question that is no command
// prompt (Quit's), they do nothing: the player answers it.
import { answer } from './answers.js';
import { page } from './dom.js';
import { currentGame } from './game.js';
import { askGame } from './queries.js';
import { giveAnswer } from './typing.js';

const undoButton = document.getElementById('undo');
const redoButton = document.getElementById('redo');

const atQuestion = (current) => Boolean(current && current.read && !current.read.command);

// Each button is enabled while the engine has something for it to do.
export function showTakeBack(current) {
  const state = current && !current.ended && !atQuestion(current) ? askGame(current, 'quill_undo_state') : null;
  if (current && !current.ended && !atQuestion(current) && !state) return;
  undoButton.disabled = !state || !state.undo;
  redoButton.disabled = !state || !state.redo;
}

function wish(one) {
  const current = currentGame();
  if (!atQuestion(current)) giveAnswer(current, one);
}

function keyDown(event) {
  if (event.key.toLowerCase() !== 'z' || !(event.ctrlKey || event.metaKey) || event.altKey) return;
  if (page.input.value !== '') return;
  event.preventDefault();
  wish(event.shiftKey ? answer.redo() : answer.undo());
}

export function listenToTakeBack() {
  undoButton.addEventListener('click', () => wish(answer.undo()));
  redoButton.addEventListener('click', () => wish(answer.redo()));
  page.input.addEventListener('keydown', keyDown);
}
