// Playing a game's record back: its lines are typed again, unseen, each
// save a Load read is put back where it was before the line is played, and
// what they print is checked against what the game printed the first time.
import { setNotice } from './dom.js';
import { SAVES, clearFolder, placeFile } from './files.js';
import { requestedLevel } from './levels.js';
import { forgetRecord } from './record.js';
import { currentGame, finishReplay, startGame } from './engine.js';
import { hashOf } from './transcript.js';

const isLine = (entry) => typeof entry.line === 'string';


// '' when every entry is one the page writes, else why not.
export function damageIn(entries, files) {
  for (const entry of entries) {
    if (!entry || typeof entry !== 'object') return 'its record is damaged';
    const fine =
      (isLine(entry) && typeof entry.check === 'string') ||
      (typeof entry.load === 'string' && files.get(entry.file) instanceof Uint8Array) ||
      (typeof entry.save === 'string' && typeof entry.kept === 'boolean') ||
      typeof entry.drop === 'string';
    if (!fine) return 'its record is damaged';
  }
  return '';
}

export function startReplay(current, stored) {
  current.replay = { ...stored, at: 0, saves: [] };
}

// The next line of the record, or null once it is all played back.
export function replayAnswer(current, prompt) {
  const replay = current.replay;
  const entries = replay.entries;
  while (replay.at < entries.length && !isLine(entries[replay.at])) {
    const entry = entries[replay.at++];
    if (entry.drop !== undefined) removeFile(current.module.FS, entry.drop);
  }
  if (replay.at >= entries.length) {
    finishReplay(current);
    return null;
  }
  const entry = entries[replay.at++];
  prepareLine(current, replay.at);
  replay.check = entry.check;
  return `L${entry.line}`;
}

// What the line at index found: the saves its Load reads, in place, and
// whether its saves were kept.
function prepareLine(current, from) {
  const { entries, files } = current.replay;
  for (let i = from; i < entries.length && !isLine(entries[i]); i++) {
    const entry = entries[i];
    if (entry.load !== undefined) placeFile(current.module.FS, entry.load, files.get(entry.file));
    if (entry.save !== undefined) current.replay.saves.push(entry.kept);
  }
}

function removeFile(FS, path) {
  try {
    FS.unlink(path);
  } catch (e) {
    // not there
  }
}

// Checked at each echo: the game printed the same up to that line.
export function checkReplay(current) {
  if (hashOf(current.hash) !== current.replay.check) failResume('it does not play back the same');
}

// Played back, a save fails again where it failed.
export function keptInReplay(current) {
  const kept = current.replay.saves.shift();
  return kept !== false;
}

// Back to the saves as they are now, once the record is played back.
export function restoreSaves(FS, saves) {
  clearFolder(FS, SAVES);
  for (const [name, bytes] of saves) placeFile(FS, `${SAVES}/${name}`, bytes);
}

export function failResume(reason) {
  const current = currentGame();
  if (!current || !current.replay) return;
  setNotice(`The last game could not be resumed (${reason}); a new game has started.`);
  forgetRecord(current.record);
  startGame(requestedLevel() || { source: 'shipped' }, null);
}
