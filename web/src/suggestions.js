// The buttons under the input: the game's own completions of the line typed
// so far (the engine's quill_suggestions, the same code as Tab), each the
// whole line that Tab would make of it. A tap puts that line in the input.
import { page } from './dom.js';
import { currentGame } from './game.js';
import { askGame } from './queries.js';

let announced = '';
let announceTimer = 0;

// Only at a command prompt: an answer to Quit's question is not a command.
function askEngine(current, line) {
  if (!current || !current.read || !current.read.command) return [];
  const lines = askGame(current, 'quill_suggestions', line);
  return Array.isArray(lines) ? lines : [];
}

// Said once the typing stops, and only when it says something new.
function announce(count) {
  clearTimeout(announceTimer);
  const text = count === 0 ? '' : `${count} suggestion${count === 1 ? '' : 's'} below the input`;
  announceTimer = setTimeout(() => {
    if (text === announced) return;
    announced = text;
    page.suggestionsSaid.textContent = text;
  }, 600);
}

function suggestionButton(line) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'suggestion';
  // Shown from the word being completed on; the whole line goes in the input.
  button.textContent = line.trim() === '' ? line : line.trim();
  button.dataset.line = line;
  return button;
}

export function showSuggestions(current) {
  const lines = askEngine(current, page.input.value);
  page.suggestions.replaceChildren(...lines.map(suggestionButton));
  page.suggestions.hidden = lines.length === 0;
  announce(lines.length);
}

export function clearSuggestions() {
  page.suggestions.replaceChildren();
  page.suggestions.hidden = true;
}

function take(event) {
  const button = event.target.closest('button.suggestion');
  if (!button) return;
  page.input.value = button.dataset.line;
  page.input.focus();
  page.input.setSelectionRange(page.input.value.length, page.input.value.length);
  showSuggestions(currentGame());
}

export function listenToSuggestions() {
  page.suggestions.addEventListener('click', take);
  page.input.addEventListener('input', () => showSuggestions(currentGame()));
}
