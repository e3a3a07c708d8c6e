// The page on a phone: Send and the suggestions leave the focus in the
// input, so that the on-screen keyboard stays up; the status bar breaks only
// between its parts, never between a label and its number; closing a panel
// brings back the newest answer.
import { page } from './dom.js';
import { on } from './events.js';
import { scrollToNewest } from './transcript.js';

const send = document.getElementById('send');

// The status as parts that do not wrap, split where the game puts two
// blanks or more between them; the text stays the same.
function showStatus(text) {
  const parts = String(text).split(/( {2,}|\t+)/).filter((part) => part !== '');
  page.status.replaceChildren(...parts.map((part) => {
    if (/^\s+$/.test(part)) return document.createTextNode(part);
    const piece = document.createElement('span');
    piece.className = 'unbroken';
    piece.textContent = part;
    return piece;
  }));
}

export function listenToLayout() {
  send.addEventListener('mousedown', (event) => {
    if (document.activeElement === page.input) event.preventDefault();
  });
  page.form.addEventListener('submit', () => {
    if (document.activeElement === send) page.input.focus();
  });
  on('status', showStatus);
  on('panel-closed', scrollToNewest);
}
