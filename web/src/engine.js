// A game: one instance of the engine (quill.js, createQuill), and what it
// asks of the page through the Module.quill* functions.
import { countRead, page, setState } from './dom.js';
import { REPLAY, SAVES, writeFolder } from './files.js';
import { levelLabel } from './levels.js';
import { forgetRecord, putSave } from './storage.js';
import { failResume, keptInReplay, replayAnswer, startReplay } from './replay.js';
import { savesInMemory, showSaves } from './saves.js';
import { append, clearTranscript } from './transcript.js';
import { deliver, deliverQueued, showCompletion } from './typing.js';
import { gameEnds, gameStarts, gameWaits, storyEnds } from './turns.js';

const STATUS = /Player Health : (.*?) \t Weapon : (.*)$/;

let game = null;
export const currentGame = () => game;
export const isLive = (current) => game === current && !current.abandoned;

// level: {source: 'shipped'} or {source: 'file' | 'url', name, text (Uint8Array)}.
// record: a resume record to replay, or null for a new game.
export function startGame(level, record) {
  if (game) game.abandoned = true;
  const current = {
    level,
    lines: [],
    queue: [],
    read: null,
    output: '',
    started: false,
    ended: false,
    abandoned: false,
    module: null,
  };
  startReplay(current, record);
  game = current;
  resetPage();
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
  page.input.disabled = false;
  page.status.textContent = 'Starting…';
  page.prompt.textContent = '>';
  gameStarts();
}

function engineModule(current) {
  const level = current.level;
  const module = {
    arguments: [`--level=${level.source === 'shipped' ? 'gameLevel.xml' : level.name}`],
    print: () => {},
    printErr: (text) => console.warn(text),
    preRun: [() => prepareFiles(module, current)],
  };
  const callbacks = {
    quillShow: onShow,
    quillStarted: onStarted,
    quillReadNow: onReadNow,
    quillRead: onRead,
    quillCompleted: onCompleted,
    quillPause: onPause,
    quillEnd: onEnd,
    quillKeepFile: onKeepFile,
    quillStoryEnded: onStoryEnded,
  };
  for (const [name, callback] of Object.entries(callbacks)) {
    module[name] = (...args) => callback(current, ...args);
  }
  return module;
}

// The level, the saves, and the folder the game keeps its saves in.
function prepareFiles(module, current) {
  const FS = module.FS;
  const level = current.level;
  FS.mkdir(SAVES);
  FS.mkdir(REPLAY);
  writeFolder(FS, SAVES, savesInMemory());
  if (level.source === 'shipped') {
    FS.chdir('/station');
  } else {
    FS.mkdir('/levels');
    FS.writeFile(`/levels/${level.name}`, level.text);
    FS.chdir('/levels');
  }
  module.ENV.QUILL_SAVES = current.replaying ? REPLAY : SAVES;
}

function engineStopped(current, error) {
  if (current.replaying) {
    failResume('the engine stopped');
  } else {
    append(`\nThe game stopped: ${error}\n`, 'error');
  }
}

export function showStatus(text) {
  const lines = text.split('\n');
  for (let i = lines.length - 1; i >= 0; i--) {
    const match = STATUS.exec(lines[i]);
    if (match) {
      page.status.textContent = `Player Health : ${match[1]}   Weapon : ${match[2]}`;
      return;
    }
  }
}

function onShow(current, text, error) {
  if (!isLive(current)) return;
  if (current.replaying) {
    current.held += text;
    return;
  }
  current.output += text;
  append(text, error ? 'error' : null);
  showStatus(text);
}

function onStarted(current) {
  if (isLive(current)) current.started = true;
}

// An answer at once when there is one: the next line of the record being
// played back, or a line typed ahead (during a pause).
function onReadNow(current, prompt, command) {
  if (!isLive(current)) return '';
  if (current.replaying) {
    const answer = replayAnswer(current, prompt);
    if (answer !== null) return answer;
  }
  if (current.queue.length === 0) return '';
  let answer = '';
  current.read = { prompt, command, resolve: (text) => (answer = text) };
  countRead();
  deliver(current, current.queue.shift());
  return answer;
}

function onRead(current, prompt, command) {
  if (!isLive(current)) return new Promise(() => {});
  page.prompt.textContent = prompt.trim() || '>';
  return new Promise((resolve) => {
    current.read = { prompt, command, resolve };
    countRead();
    setState('reading');
    gameWaits();
    deliverQueued();
  });
}

// Played back, a story that ended long ago is not announced again.
function onStoryEnded(current) {
  if (isLive(current) && !current.replaying) storyEnds();
}

function onCompleted(current, addition, candidates) {
  if (isLive(current)) showCompletion(addition, candidates);
}

function onPause(current, milliseconds) {
  if (!isLive(current) || current.replaying) return Promise.resolve();
  // A script driving the page may shorten the pauses (window.quillPauseScale).
  const scale = typeof window.quillPauseScale === 'number' ? window.quillPauseScale : 1;
  return new Promise((resolve) => setTimeout(resolve, milliseconds * scale));
}

function onEnd(current, status) {
  if (!isLive(current)) return;
  if (current.replaying) {
    failResume('the game ended while playing it back');
    return;
  }
  current.ended = true;
  current.read = null;
  page.input.disabled = true;
  page.prompt.textContent = '>';
  forgetRecord();
  if (!current.started) {
    setState('refused');
    page.refused.hidden = false;
    page.status.textContent = `${levelLabel(current.level)} cannot be played`;
    document.getElementById('play-shipped').focus();
  } else {
    setState('over');
    page.over.hidden = false;
    page.status.textContent = `The game is over${status === 0 ? '' : ` (status ${status})`}.`;
    gameEnds(page.over.querySelector('p'));
  }
}

// A save is written only once the browser has stored it. Played back, a
// save fails again where it failed.
function onKeepFile(current, path, bytes) {
  if (!isLive(current)) return true;
  if (current.replaying) return keptInReplay(current);
  if (!path.startsWith(`${SAVES}/`)) return true;
  const name = path.slice(SAVES.length + 1);
  const entry = current.lines[current.lines.length - 1];
  return putSave(name, bytes.slice()).then(
    () => {
      savesInMemory().set(name, bytes.slice());
      showSaves();
      return true;
    },
    () => {
      if (entry) entry.refused = true;
      return false;
    }
  );
}
