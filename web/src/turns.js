// What the page brings up to date each time the game waits for a line, and
// when a game starts or ends: the suggestions, the map, the newest text in
// view, the win panel.
import { page } from './dom.js';
import { showMap } from './mappanel.js';
import { closePanel, openPanel } from './panels.js';
import { clearSuggestions, showSuggestions } from './suggestions.js';
import { keepNewestInView } from './viewport.js';

const won = document.getElementById('won');

export function gameWaits() {
  showSuggestions();
  showMap();
  keepNewestInView();
}

export function gameStarts() {
  clearSuggestions();
  closePanel(won, false);
}

// The game is over: the focus goes to the notice that says so, never to its
// New game button, so that an Enter meant for the game starts nothing.
export function gameEnds(message) {
  clearSuggestions();
  showMap();
  keepNewestInView();
  message.focus();
}

// The engine says the story is over: the win has a panel of its own, and the
// game goes on.
export function storyEnds() {
  openPanel(won);
}
