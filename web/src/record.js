// The record of the game in this tab: its level and what happened, entry by
// entry, so that a reload plays the game back to where it was. Entries:
//   {line, check, shown}  a typed line; check: the transcript's hash after its
//                         echo; shown: the text since the last entry that kept
//                         text, up to the echo (records of older builds have none)
//   {open, check, shown}  the save named open, loaded from the saves panel
//   {undo, check, shown}, {redo, check, shown}
//                         the last line taken back, or one played again
//   {shown, check}  what the game printed until it waited for the player
//   {load, file}    a Load read the file at path load: files' key file
//   {save, kept}    a save to path save, kept by the browser or refused
//   {drop}          the save at path drop was deleted from the panel
// The record only grows: each entry is appended, each file stored once.
import { appendToGame, deleteGame, hasStorage, setAsideGame } from './storage.js';
import { forgetUnstored, keepUnstored } from './unstored.js';

/* global QUILL_BUILD */
export const BUILD = typeof QUILL_BUILD === 'string' ? QUILL_BUILD : 'unbuilt';
export const RECORD_VERSION = 2;

let refusedOnce = null;
// Called once, the first time the browser refuses to keep a game's record.
export function whenRecordRefused(handler) {
  refusedOnce = handler;
}

// The writer of a new game's record, or of a stored one that goes on; a
// stored one marked copy is written anew under its id.
export function newRecord(id, level, stored) {
  const record = { id, level, seq: 0, files: new Map(), count: 0, writes: Promise.resolve(), waiting: [], unstored: [] };
  record.refused = !hasStorage();
  // Every entry, without the text it kept: a position to share is made of them.
  record.entries = [];
  if (stored && stored.copy) {
    copyRecord(record, stored);
  } else if (stored) {
    record.entries = stored.entries.map(withoutText);
    record.seq = stored.entries.length;
    for (const [key, bytes] of stored.files) {
      if (key === 'level') continue;
      record.files.set(key.slice(key.indexOf(':') + 1), { key, bytes });
      record.count += 1;
    }
    // What the page before this one left unstored goes in now.
    for (const { seq, entry } of stored.unstored || []) write(record, { header: headerOf(record), seq, entry });
  }
  return record;
}

// The entries of another game's record, with the files their Loads read.
function copyRecord(record, stored) {
  startRecord(record);
  for (const entry of stored.entries) {
    const file = entry.load !== undefined ? fileKey(record, stored.files.get(entry.file)) : null;
    appendEntry(record, file ? { ...entry, file: file.key } : entry, file && file.file);
  }
}

function headerOf(record) {
  const { source, name, url, station } = record.level;
  const level = { source, name, url, station };
  return { id: record.id, version: RECORD_VERSION, build: BUILD, level, updated: Date.now() };
}

// Writes go one after the other, in the order of the game's events. What
// comes while a write is under way waits, and goes in one write after it:
// however fast lines come (typed ahead, pasted), the record is never more
// than a write behind the game.
function write(record, change) {
  if (record.refused) return;
  record.unstored.push(change);
  record.waiting.push(change);
  if (record.waiting.length > 1) return;
  record.writes = record.writes
    .then(() => {
      const changes = record.waiting;
      record.waiting = [];
      return appendToGame(record.id, changes).then(() => {
        record.unstored.splice(0, changes.length);
        markStored(changes);
      });
    })
    .catch(() => refuse(record));
}

// The page is going: a write under way is dropped with it, so what is not
// stored yet is kept where the next page of this game will find it.
export function leaveRecord(record) {
  if (!record.refused) keepUnstored(record.id, record.unstored);
}

// How many entries are stored, on the page for whoever waits for the record
// to catch up with the game.
function markStored(changes) {
  const last = changes[changes.length - 1];
  if (last.seq !== undefined) document.body.dataset.stored = String(last.seq + 1);
}

function refuse(record) {
  if (record.refused) return;
  record.refused = true;
  // What was kept would resume an older game without a word: it is set
  // aside, for the player to download or forget; deleted only when even that
  // cannot be stored.
  forgetUnstored(record.id);
  setAsideGame(record.id, { refused: true }).catch(() => deleteGame(record.id).catch(() => {}));
  if (refusedOnce) refusedOnce();
}

// The header, and the level's text when it is not the shipped station.
export function startRecord(record) {
  const file = record.level.text ? { key: 'level', bytes: record.level.text } : null;
  write(record, { header: headerOf(record), file });
}

export function appendEntry(record, entry, file = null) {
  const seq = record.seq++;
  record.entries.push(withoutText(entry));
  // The header's time says which game was played last.
  write(record, { header: headerOf(record), seq, entry, file });
}

// The key of these bytes among the record's files; new bytes are stored.
export function fileKey(record, bytes) {
  const print = fingerprint(bytes);
  const known = record.files.get(print);
  if (known && sameBytes(known.bytes, bytes)) return { key: known.key, file: null };
  const key = `${record.count++}:${print}`;
  const file = { key, bytes };
  record.files.set(known ? key : print, file);
  return { key, file };
}

export function fingerprint(bytes) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < bytes.length; i++) {
    hash ^= bytes[i];
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return `${bytes.length}.${hash.toString(16)}`;
}

function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

// The record is no longer this game's to write, and stays as it is.
export function retireRecord(record) {
  record.refused = true;
  forgetUnstored(record.id);
}

export function forgetRecord(record) {
  record.refused = true;
  forgetUnstored(record.id);
  return record.writes.then(() => deleteGame(record.id)).catch(() => {});
}

function withoutText(entry) {
  const part = { ...entry };
  delete part.shown;
  delete part.check;
  return part;
}

// The bytes of each file the record's Loads read, by their key.
export function filesByKey(record) {
  return new Map([...record.files.values()].map(({ key, bytes }) => [key, bytes]));
}

// A game played back from a link goes on as a new game: its record gets
// the link's entries, their checks made as they were played, and the bytes
// each Load read.
export function keepEntries(record, entries, files) {
  for (const entry of entries) {
    if (entry.load === undefined) {
      appendEntry(record, entry);
      continue;
    }
    const { key, file } = fileKey(record, files.get(entry.file));
    appendEntry(record, { load: entry.load, file: key }, file);
  }
}
