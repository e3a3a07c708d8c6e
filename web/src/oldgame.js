// A game set aside (its record kept, no longer resumed): one line says what
// became of it, with its old transcript to download, until the player
// forgets it. Only the player's word deletes it.
import { confirmFirst } from './confirm.js';
import { download } from './files.js';
import { oldTranscript } from './replay.js';
import { deleteGame, readGame } from './storage.js';

const line = document.getElementById('old-game');
const said = document.getElementById('old-game-text');
let shown = null;

// note: {agreed, lines} for a game that plays differently from line agreed + 1
// on (it resumed after line agreed), {damaged: true} for one that cannot be read,
// {unclaimed: true} for one past the newest games that tabs come back to,
// {refused: true} for one whose record the storage refused.
export function oldGameText(note) {
  if (note.damaged) return 'The record of that game is kept.';
  if (note.unclaimed) return 'An older game that no tab took up again is kept.';
  if (note.refused) return 'The record of a game that the browser could not store in full is kept.';
  if (note.agreed === 0) return 'Your last game plays differently from its first line on, so a new game has started.';
  return `Your last game plays differently from line ${note.agreed + 1} on, so it resumed after line ${note.agreed}.`;
}

export function offerOldGame(id, note) {
  shown = id;
  said.textContent = oldGameText(note);
  line.hidden = false;
}

async function downloadOldGame() {
  if (shown === null) return;
  const stored = await readGame(shown);
  download('quillandrine-old-game.txt', new TextEncoder().encode(oldTranscript(stored.entries || [])), 'text/plain');
}

async function forgetOldGame() {
  if (shown === null) return;
  if (!(await confirmFirst('Forget the old game? Its transcript cannot be downloaded afterwards.', 'Forget'))) return;
  await deleteGame(shown).catch(() => {});
  shown = null;
  line.hidden = true;
}

export function listenToOldGame() {
  document.getElementById('download-old-game').addEventListener('click', downloadOldGame);
  document.getElementById('forget-old-game').addEventListener('click', forgetOldGame);
}
