// Playing a resume record back: its lines are typed again, unseen, and what
// they print is checked against what the game printed the first time.
import { setNotice } from './dom.js';
import { REPLAY, SAVES, writeFolder } from './files.js';
import { requestedLevel } from './levels.js';
import { forgetRecord } from './storage.js';
import { showStatus, startGame } from './engine.js';
import { append, hashText } from './transcript.js';
import { asTaken } from './typing.js';

export function startReplay(current, record) {
  current.record = record;
  current.replaying = !!record;
  current.replayAt = 0;
  // Until a resumed game has caught up, its output is held back and checked.
  current.held = '';
}

// The next line of the record, or null once it is all played back.
export function replayAnswer(current, prompt) {
  const lines = current.record.lines;
  if (current.replayAt >= lines.length) {
    finishReplay(current);
    return null;
  }
  const entry = lines[current.replayAt++];
  if (entry.loaded !== undefined) placeLoaded(current.module.FS, REPLAY, entry);
  current.held += `${prompt}${asTaken(entry.text)}\n`;
  if (current.replayAt === lines.length && hashText(current.held) !== current.record.check) {
    failResume('it does not play back the same');
    return '';
  }
  return `L${entry.text}`;
}

// Played back, a save fails again where it failed.
export function keptInReplay(current) {
  const entry = current.record.lines[current.replayAt - 1];
  return !(entry && entry.refused);
}

// The record's lines are all played back: what they printed is shown and
// the game goes on in the folder of the saves.
function finishReplay(current) {
  current.replaying = false;
  current.lines = current.record.lines.slice();
  current.output = current.held;
  append(current.held);
  showStatus(current.held);
  current.module.FS.chdir(SAVES);
}

// The save a Load read, as it was then, back where the game looks for it.
function placeLoaded(FS, folder, entry) {
  const path = `${folder}/${entry.loaded.name}`;
  try {
    FS.unlink(path);
  } catch (e) {
    // not there
  }
  if (entry.loaded.bytes) writeFolder(FS, folder, [[entry.loaded.name, entry.loaded.bytes]]);
}

export function failResume(reason) {
  setNotice(`The last game could not be resumed (${reason}); a new game has started.`);
  forgetRecord();
  startGame(requestedLevel() || { source: 'shipped' }, null);
}
