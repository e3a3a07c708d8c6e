// A game: one instance of the engine (quill.js, createQuill), and what it
// asks of the page and reports to it through the Module.quill* functions.
import { countRead, page, setNotice, setState, siteNotice } from './dom.js';
import { emit } from './events.js';
import { SAVES } from './files.js';
import { isLive, makeCurrent, newGameState } from './game.js';
import { onKeepFile, onLoaded } from './gamefiles.js';
import { extendHash, hashOf } from './hash.js';
import { remember } from './history.js';
import { levelLabel, requestedLevel } from './levels.js';
import { appendEntry, forgetRecord, keepEntries, newRecord, retireRecord, startRecord } from './record.js';
import { offerOldGame } from './oldgame.js';
import {
  agreedEntries,
  entryOf,
  linesIn,
  replayAgrees,
  replayAnswer,
  restoreSaves,
  startReplay,
} from './replay.js';
import { savesInMemory } from './saves.js';
import { setAsideGame } from './storage.js';
import { claimGame, newGameId } from './tabs.js';
import { append, clearTranscript, showBatch } from './transcript.js';
import { deliverQueued, queuedFor, showCompletion } from './typing.js';
import { gameEnds, gameStarts, gameWaits, storyEnds } from './turns.js';

// level: {source: 'shipped', station} (none: the first station) or {source: 'file' | 'url', name, url, text}.
// stored: a game's record to play back ({id, entries, files}), or null.
// A stored.shared game (a link's position) is played back unchecked, and
// goes on as a new game whose record it starts.
export function startGame(level, stored) {
  const id = stored ? stored.id : newGameId();
  const resumed = stored && !stored.shared ? stored : null;
  const current = newGameState(id, level, newRecord(id, level, resumed));
  if (stored) current.replay = startReplay(stored);
  if (!resumed) startRecord(current.record);
  makeCurrent(current);
  claimGame(id);
  resetPage();
  emit('game-start', level);
  current.module = engineModule(current);
  createQuill(current.module).catch((error) => {
    if (isLive(current)) engineStopped(current, error);
  });
}

function resetPage() {
  setState('starting');
  clearTranscript();
  page.completions.textContent = '';
  page.over.hidden = true;
  page.refused.hidden = true;
  page.loading.hidden = true;
  page.input.disabled = false;
  page.status.textContent = 'Starting…';
  page.prompt.textContent = '>';
  gameStarts();
}

const callbacks = {
  quillShow: onShow,
  quillStarted: onStarted,
  quillReadNow: onReadNow,
  quillRead: onRead,
  quillCompleted: onCompleted,
  quillPause: onPause,
  quillEnd: onEnd,
  quillKeepFile: onKeepFile,
  quillLoaded: onLoaded,
  quillStatus: onStatus,
  quillRoom: onRoom,
  quillStoryEnded: onStoryEnded,
  quillTyped: onTyped,
  quillAsked: onAsked,
  quillSaveMade: onSaveMade,
};

function engineModule(current) {
  const level = current.level;
  const module = {
    arguments: [levelArgument(level)],
    print: () => {},
    printErr: (text) => console.warn(text),
    preRun: [() => prepareFiles(module, current)],
  };
  for (const [name, callback] of Object.entries(callbacks)) {
    module[name] = (...args) => (isLive(current) ? callback(current, ...args) : undefined);
  }
  return module;
}

// The stations are inside the engine; the first is its default level.
function levelArgument(level) {
  if (level.source !== 'shipped') return `--level=${level.name}`;
  return level.station ? `--station=${level.station}` : '--level=gameLevel.xml';
}

// The level, the saves (none while a record is played back: its Loads put
// back what they read), and the folder the game keeps its saves in.
function prepareFiles(module, current) {
  const FS = module.FS;
  const level = current.level;
  FS.mkdir(SAVES);
  if (!current.replay) restoreSaves(FS, savesInMemory());
  if (level.source === 'shipped') {
    FS.chdir('/station');
  } else {
    FS.mkdir('/levels');
    FS.writeFile(`/levels/${level.name}`, level.text);
    FS.chdir('/levels');
  }
  module.ENV.QUILL_SAVES = SAVES;
}

function engineStopped(current, error) {
  if (current.replay) {
    resumeAgreed(current);
  } else {
    append(`\nThe game stopped: ${error}\n`, 'error');
    showBatch();
  }
}

// The status line before each prompt is marked, so that screen readers hear
// the status only when it changes (announce.js), not after every answer.
function onShow(current, text, error, statusLine) {
  extendHash(current.hash, text);
  current.shown += text;
  show(current, text, error ? 'error' : statusLine ? 'status-line' : null);
}

// Played back, the text waits, in runs of one kind, until the record ends.
function show(current, text, kind) {
  if (!current.replay) {
    append(text, kind);
    return;
  }
  const last = current.held[current.held.length - 1];
  if (last && last.kind === kind) last.text += text;
  else current.held.push({ text, kind });
}

// The echo of a typed line, as the game took it. The record keeps the answer
// as it was given (the line as typed), with the transcript's hash so far.
function onTyped(current, prompt, text) {
  const echo = `${prompt}${text}\n`;
  extendHash(current.hash, echo);
  current.shown += echo;
  show(current, prompt, 'echo');
  show(current, text, 'typed');
  show(current, '\n', null);
  if (current.replay) {
    if (!replayAgrees(current)) resumeAgreed(current);
    return;
  }
  if (current.taken.kind === 'open') remember(text);
  appendEntry(current.record, entryOf(current.taken, hashOf(current.hash), current.shown));
  current.shown = '';
  emit('line-typed', text);
}

// The game took the wish to take back the last line or play one again; it
// says what it did in the transcript. Kept in the record as a line is.
function onAsked(current) {
  if (current.replay) {
    if (!replayAgrees(current)) resumeAgreed(current);
    return;
  }
  appendEntry(current.record, entryOf(current.taken, hashOf(current.hash), current.shown));
  current.shown = '';
}

function onStarted(current) {
  current.started = true;
}

// An answer at once when there is one: the next line of the record being
// played back, or a line typed ahead (during a pause).
function onReadNow(current, prompt, command) {
  if (current.replay) {
    let next;
    try {
      next = replayAnswer(current);
    } catch (e) {
      failResume(current, 'its record is damaged');
      return null;
    }
    if (next !== null) return next;
    if (current.replay.disagreed >= 0) {
      resumeAgreed(current);
      return null;
    }
    finishReplay(current);
  }
  if (queuedFor(current, command) < 0) return null;
  let given = null;
  current.read = { prompt, command, resolve: (one) => (given = one) };
  countRead();
  deliverQueued(current);
  return given;
}

// The game waits for the player: the record keeps what it printed since the
// last entry that kept text, so that the last answer is kept and checked too.
function keepShown(current) {
  if (current.shown === '') return;
  appendEntry(current.record, { shown: current.shown, check: hashOf(current.hash) });
  current.shown = '';
}

function onRead(current, prompt, command) {
  keepShown(current);
  page.prompt.textContent = prompt.trim() || '>';
  showBatch();
  return new Promise((resolve) => {
    current.read = { prompt, command, resolve };
    countRead();
    setState('reading');
    gameWaits(current);
    deliverQueued(current);
  });
}

// The record is all played back: what it printed is shown, and the game
// goes on with the saves as they are now.
function finishReplay(current) {
  const { shared, entries, files } = current.replay;
  if (shared) keepEntries(current.record, entries, files);
  current.replay = null;
  restoreSaves(current.module.FS, savesInMemory());
  for (const run of current.held) append(run.text, run.kind);
  current.held = [];
  showBatch();
  if (current.status !== null) onStatus(current, current.status);
  if (current.room !== null) onRoom(current, current.room);
}

function onCompleted(current, addition, candidates) {
  showCompletion(addition, candidates);
}

function onPause(current, milliseconds) {
  if (current.replay) return Promise.resolve();
  showBatch();
  // A script driving the page may shorten the pauses (window.quillPauseScale).
  const scale = typeof window.quillPauseScale === 'number' ? window.quillPauseScale : 1;
  return new Promise((resolve) => setTimeout(resolve, milliseconds * scale));
}

function onEnd(current, status) {
  if (current.replay) {
    resumeAgreed(current);
    return;
  }
  showBatch();
  current.ended = true;
  current.read = null;
  page.input.disabled = true;
  page.prompt.textContent = '>';
  forgetRecord(current.record);
  if (!current.started) {
    setState('refused');
    page.refused.hidden = false;
    page.status.textContent = `${levelLabel(current.level)} cannot be played`;
    document.getElementById('play-shipped').focus();
  } else {
    setState('over');
    page.over.hidden = false;
    page.status.textContent = `The game is over${status === 0 ? '' : ` (status ${status})`}.`;
    gameEnds(current, page.over.querySelector('p'));
  }
  emit('game-end', status);
}

function onStatus(current, text) {
  current.status = text;
  if (current.replay) return;
  page.status.textContent = text;
  emit('status', text);
}

function onRoom(current, name) {
  current.room = name;
  if (!current.replay) emit('room', name);
}

function onStoryEnded(current, title) {
  current.storyEnded = true;
  // Played back, a story that ended long ago is not announced again.
  if (current.replay) return;
  storyEnds(title);
  emit('story-end');
}

// A save made for the player to download (asked for by the page), never
// shown in the transcript nor kept in the saves folder.
function onSaveMade(current, path) {
  current.downloading = false;
  let bytes = null;
  try {
    bytes = current.module.FS.readFile(path);
    current.module.FS.unlink(path);
  } catch (e) {
    bytes = null;
  }
  emit('save-made', bytes);
}

// A link's position could not be played: a new game, and a word why. The
// record the link's game began is of no use.
function failShared(current, reason) {
  siteNotice(`This link to a position could not be played (${reason}); a new game has started.`);
  forgetRecord(current.record);
  startGame(requestedLevel() || { source: 'shipped' }, null);
}

// The played-back game could not be resumed: a new game, and a word why.
// Its record is set aside, for the player to download or forget.
function failResume(current, reason) {
  if (!isLive(current) || !current.replay) return;
  if (current.replay.shared) {
    failShared(current, reason);
    return;
  }
  setNotice(`The last game could not be resumed (${reason}); a new game has started.`);
  setAside(current, { damaged: true });
  startGame(requestedLevel() || { source: 'shipped' }, null);
}

// The game played back no longer prints what it printed from some line on
// (made by another build, or the engine stopped): it resumes after the last
// line that agreed, in a record of its own, and the old one is set aside.
function resumeAgreed(current) {
  if (!isLive(current) || !current.replay) return;
  if (current.replay.shared) {
    failShared(current, 'it did not play to its end');
    return;
  }
  const { entries, files } = current.replay;
  const agreed = agreedEntries(current.replay);
  const note = { agreed: linesIn(entries, agreed), lines: linesIn(entries, entries.length) };
  setAside(current, note);
  startGame(current.level, { id: newGameId(), entries: entries.slice(0, agreed), files, copy: true });
}

function setAside(current, note) {
  const id = current.record.id;
  retireRecord(current.record);
  current.record.writes.then(() => setAsideGame(id, note)).catch(() => {});
  offerOldGame(id, note);
}
