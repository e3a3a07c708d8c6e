// Playing a game's record back: its lines are typed again, unseen, each
// save a Load read is put back where it was before the line is played, and
// what they print is checked against what the game printed the first time.
import { answer } from './answers.js';
import { SAVES, clearFolder, placeFile } from './files.js';
import { hashOf } from './hash.js';

const isLine = (entry) => typeof entry.line === 'string';
const isOpen = (entry) => typeof entry.open === 'string';
// An entry the game reads as an answer: a typed line, or a Load from the panel.
const isAnswer = (entry) => isLine(entry) || isOpen(entry);

// '' when every entry is one the page writes, else why not.
export function damageIn(entries, files) {
  for (const entry of entries) {
    if (!entry || typeof entry !== 'object') return 'its record is damaged';
    const fine =
      (isAnswer(entry) && typeof entry.check === 'string') ||
      (typeof entry.load === 'string' && files.get(entry.file) instanceof Uint8Array) ||
      (typeof entry.save === 'string' && typeof entry.kept === 'boolean') ||
      typeof entry.drop === 'string';
    if (!fine) return 'its record is damaged';
  }
  return '';
}

// The record's entry for an answer the game took and echoed.
export function entryOf(taken, check) {
  return taken.kind === 'open' ? { open: taken.text, check } : { line: taken.text, check };
}

export function startReplay(stored) {
  return { ...stored, at: 0, saves: [], check: null };
}

// The next answer of the record, or null once it is all played back.
export function replayAnswer(current) {
  const replay = current.replay;
  const entries = replay.entries;
  while (replay.at < entries.length && !isAnswer(entries[replay.at])) {
    const entry = entries[replay.at++];
    if (entry.drop !== undefined) removeFile(current.module.FS, entry.drop);
  }
  if (replay.at >= entries.length) return null;
  const entry = entries[replay.at++];
  prepareLine(current, replay.at);
  replay.check = entry.check;
  return isOpen(entry) ? answer.open(entry.open) : answer.line(entry.line);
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

// Checked at each echo: whether the game printed the same up to that line.
export const replayAgrees = (current) => hashOf(current.hash) === current.replay.check;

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
