// The transcript: what the game printed and what was typed, as printed.
import { page } from './dom.js';

export function clearTranscript() {
  page.transcript.textContent = '';
}

export function append(text, kind) {
  const span = document.createElement('span');
  if (kind) span.className = kind;
  // The player has just typed the command, and a screen reader already spoke
  // it; the prompt before it would only be noise.
  if (kind === 'typed' || kind === 'echo') span.setAttribute('aria-hidden', 'true');
  span.textContent = text;
  page.transcript.appendChild(span);
  page.transcript.scrollTop = page.transcript.scrollHeight;
}

// A short fingerprint of a transcript, to check that a resumed game printed
// the same as the game it resumes.
export function hashText(text) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return `${text.length}:${hash.toString(16)}`;
}
