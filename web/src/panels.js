// The panels beside the game (How to play, Map, Saves, Settings): one open
// at a time, each opened by its button and closed by it, by its Close button
// or by Escape, focus going back to the button that opened it. On a phone a
// panel covers the screen (style.css); once it closes the newest answer is
// brought back into view ('panel-closed').
import { emit } from './events.js';

const panels = new Map();
const listeners = new Map();

function buttonOf(panel) {
  return document.querySelector(`[aria-controls="${panel.id}"]`);
}

export function isOpen(panel) {
  return !panel.hidden;
}

export function closePanel(panel, refocus = true) {
  if (panel.hidden) return;
  panel.hidden = true;
  const button = buttonOf(panel);
  if (button) button.setAttribute('aria-expanded', 'false');
  if (refocus) (button || document.getElementById('command')).focus();
  emit('panel-closed', panel);
}

export function openPanel(panel) {
  for (const other of panels.keys()) {
    if (other !== panel) closePanel(other, false);
  }
  panel.hidden = false;
  const button = buttonOf(panel);
  if (button) button.setAttribute('aria-expanded', 'true');
  const opened = listeners.get(panel);
  if (opened) opened();
  panel.querySelector('h2').focus();
}

// The panel's onOpen runs each time it opens, to bring what it shows up to date.
export function addPanel(panel, onOpen) {
  panels.set(panel, true);
  if (onOpen) listeners.set(panel, onOpen);
  // The win panel has no button of its own: the game opens it.
  const button = buttonOf(panel);
  if (button) button.addEventListener('click', () => (isOpen(panel) ? closePanel(panel) : openPanel(panel)));
  const close = panel.querySelector('.close-panel');
  if (close) close.addEventListener('click', () => closePanel(panel));
}

// Escape closes the panel that holds the focus, or else the one open; a
// dialog open on top handles Escape itself.
export function listenToEscape() {
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || event.defaultPrevented || document.querySelector('dialog[open]')) return;
    const open = [...panels.keys()].filter(isOpen);
    if (open.length === 0) return;
    const focused = open.find((panel) => panel.contains(document.activeElement));
    event.preventDefault();
    closePanel(focused || open[0]);
  });
}
