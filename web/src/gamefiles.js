// The game's saves folder (/saves): each save the game writes, kept by the
// browser first; each save a Load reads, kept with the record; the saves
// deleted or added from the panel or by another tab, followed here.
import { SAVES, placeFile } from './files.js';
import { currentGame } from './game.js';
import { appendEntry, fileKey } from './record.js';
import { keptInReplay } from './replay.js';
import { keepSave } from './saves.js';

// A save is written only once the browser has stored it; a name outside the
// saves folder, which the browser could not keep, is refused. Played back, a
// save fails again where it failed.
export function onKeepFile(current, path, bytes) {
  if (current.downloading) return true;
  if (current.replay) return keptInReplay(current);
  const name = path.startsWith(`${SAVES}/`) ? path.slice(SAVES.length + 1) : '';
  const noted = (kept) => {
    appendEntry(current.record, { save: path, kept });
    return kept;
  };
  if (name === '' || name.includes('/')) return noted(false);
  return keepSave(name, bytes.slice()).then(noted);
}

// The save a Load read, kept with the record so that the game comes back the
// same even when that save has changed or gone since.
export function onLoaded(current, path, bytes) {
  if (current.replay) return;
  const { key, file } = fileKey(current.record, bytes);
  appendEntry(current.record, { load: path, file: key }, file);
}

// A save the player deleted from the panel, or another tab did: gone from
// this game's folder too, and noted in the record.
export function dropSave(name) {
  const current = currentGame();
  if (!current || current.ended || !current.module || !current.module.FS) return;
  const path = `${SAVES}/${name}`;
  appendEntry(current.record, { drop: path });
  // Played back, the folder holds the record's saves until the end.
  if (current.replay) return;
  try {
    current.module.FS.unlink(path);
  } catch (e) {
    // not in this game's folder
  }
}

// A save another tab made, or the player uploaded: in this game's folder too.
export function addSave(name, bytes) {
  const current = currentGame();
  if (!current || current.ended || current.replay || !current.module || !current.module.FS) return;
  try {
    placeFile(current.module.FS, `${SAVES}/${name}`, bytes);
  } catch (e) {
    // the next game will have it
  }
}
