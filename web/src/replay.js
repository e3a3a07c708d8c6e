// Playing a game's record back: its lines are typed again, unseen, each
// save a Load read is put back where it was before the line is played, and
// what they print is checked, line by line, against what the game printed the
// first time. A record made by another build plays back the same way; where
// it stops agreeing, the game resumes after the last line that agreed.
import { answer } from './answers.js';
import { SAVES, clearFolder, placeFile } from './files.js';
import { hashOf } from './hash.js';

const isLine = (entry) => typeof entry.line === 'string';
const isOpen = (entry) => typeof entry.open === 'string';
const isWish = (entry) => entry.undo === true || entry.redo === true;
// An entry the game reads as an answer: a typed line, a Load from the panel,
// a line taken back or played again.
const isAnswer = (entry) => isLine(entry) || isOpen(entry) || isWish(entry);
// What the game printed up to a prompt where it waited for the player.
const isShown = (entry) => typeof entry.shown === 'string' && !isAnswer(entry);
const shownIsFine = (entry) => entry.shown === undefined || typeof entry.shown === 'string';

// '' when every entry is one the page writes, else why not.
export function damageIn(entries, files) {
  for (const entry of entries) {
    if (!entry || typeof entry !== 'object') return 'its record is damaged';
    const fine =
      ((isAnswer(entry) || isShown(entry)) && typeof entry.check === 'string' && shownIsFine(entry)) ||
      (typeof entry.load === 'string' && files.get(entry.file) instanceof Uint8Array) ||
      (typeof entry.save === 'string' && typeof entry.kept === 'boolean') ||
      typeof entry.drop === 'string';
    if (!fine) return 'its record is damaged';
  }
  return '';
}

// The record's entry for an answer the game took (and echoed, when a line),
// with what the game printed since the record last kept it.
export function entryOf(taken, check, shown) {
  if (taken.kind === 'undo' || taken.kind === 'redo') return { [taken.kind]: true, check, shown };
  return taken.kind === 'open' ? { open: taken.text, check, shown } : { line: taken.text, check, shown };
}

function answerOf(entry) {
  if (isLine(entry)) return answer.line(entry.line);
  if (isOpen(entry)) return answer.open(entry.open);
  return entry.undo === true ? answer.undo() : answer.redo();
}

// lastAgreed: the entry of the last check that agreed, -1 before any.
export function startReplay(stored) {
  return { ...stored, at: 0, saves: [], lastAgreed: -1, disagreed: -1 };
}

// The next answer of the record; null once it is all played back, or when
// the game no longer prints what it printed (replay.disagreed says where).
export function replayAnswer(current) {
  const replay = current.replay;
  const entries = replay.entries;
  while (replay.at < entries.length && !isAnswer(entries[replay.at])) {
    const entry = entries[replay.at++];
    if (entry.drop !== undefined) removeFile(current.module.FS, entry.drop);
    if (isShown(entry) && !checkAt(current, replay.at - 1)) return null;
  }
  if (replay.at >= entries.length) return null;
  const entry = entries[replay.at++];
  prepareLine(current, replay.at);
  return answerOf(entry);
}

// What the line at index found: the saves its Load reads, in place, and
// whether its saves were kept.
function prepareLine(current, from) {
  const { entries, files } = current.replay;
  for (let i = from; i < entries.length && !isAnswer(entries[i]); i++) {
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

// Whether the game printed the same up to the entry at index; where it
// first does not is kept.
function checkAt(current, index) {
  const replay = current.replay;
  // A link's position has no checks: they are made as it plays, for the
  // record of the game it becomes.
  if (replay.shared) {
    Object.assign(replay.entries[index], { check: hashOf(current.hash), shown: current.shown });
  }
  if (hashOf(current.hash) === replay.entries[index].check) {
    replay.lastAgreed = index;
    // The record holds what was shown up to here.
    current.shown = '';
    return true;
  }
  replay.disagreed = index;
  return false;
}

// Checked at each echo: whether the game printed the same up to that line.
export const replayAgrees = (current) => checkAt(current, current.replay.at - 1);

// How many entries of the record the game resumes with when it does not play
// back the same from some point on: up to the line whose answer no longer
// agrees. A check after an echo covers that line's answer; a check at a
// prompt covers only the echo of the next line.
export function agreedEntries(replay) {
  const { entries, lastAgreed } = replay;
  const last = replay.disagreed >= 0 ? replay.disagreed : Math.max(replay.at - 1, 0);
  if (lastAgreed >= 0 && isAnswer(entries[lastAgreed])) return lastAgreed;
  for (let i = lastAgreed + 1; i <= last && i < entries.length; i++) if (isAnswer(entries[i])) return i;
  return 0;
}

// How many lines a number of the record's entries holds.
export const linesIn = (entries, count) => entries.slice(0, count).filter(isAnswer).length;

// What the game printed the first time, as far as the record kept it; the
// lines of a record that kept no text are listed after their prompt.
export function oldTranscript(entries) {
  let text = '';
  for (const entry of entries) {
    if (!entry || typeof entry !== 'object') continue;
    if (typeof entry.shown === 'string') text += entry.shown;
    else if (isLine(entry)) text += ` > ${entry.line}\n`;
    else if (isOpen(entry)) text += ` > (the saves panel loaded ${entry.open})\n`;
  }
  return text;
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
