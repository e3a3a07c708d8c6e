// What the page brings up to date each time the game waits for a line, and
// when a game starts or ends: the suggestions, Undo and Redo, the map, the
// newest text in view, the win panel.
import { showMap } from './mappanel.js';
import { closePanel, openPanel } from './panels.js';
import { clearSuggestions, showSuggestions } from './suggestions.js';
import { showTakeBack } from './takeback.js';
import { keepNewestInView } from './viewport.js';

const won = document.getElementById('won');

export function gameWaits(current) {
  showSuggestions(current);
  showTakeBack(current);
  showMap(current);
  keepNewestInView();
}

export function gameStarts() {
  clearSuggestions();
  showTakeBack(null);
  closePanel(won, false);
}

// The game is over: the focus goes to the notice that says so, never to its
// New game button, so that an Enter meant for the game starts nothing.
export function gameEnds(current, message) {
  clearSuggestions();
  showTakeBack(current);
  showMap(current);
  keepNewestInView();
  message.focus();
}

// The engine says the story is over: the win has a panel of its own, and the
// game goes on.
// It names the win by the ending's title, when the level's story has one.
export function storyEnds(title) {
  const named = document.getElementById('won-title');
  named.textContent = title;
  named.hidden = title === '';
  openPanel(won);
}
