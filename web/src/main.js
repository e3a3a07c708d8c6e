// The page of the web edition: the transcript, the input, the saves panel,
// resuming, and other stations. The game itself is quill.js (createQuill),
// the game's own code built for WebAssembly; it reaches this page only
// through the Module.quill* functions (engine.js).
import { page, setNotice } from './dom.js';
import { currentGame, startGame } from './engine.js';
import { fileName, readChosenFile } from './files.js';
import { levelFromAddress } from './levels.js';
import { usableRecord } from './record.js';
import { listenToSaves, readSaves, showSaves } from './saves.js';
import { forgetRecord, hasStorage, openDatabase, readRecord } from './storage.js';
import { listenToInput } from './typing.js';
import { confirmFirst } from './confirm.js';
import { listenToMap, mapPanel, showMap } from './mappanel.js';
import { addPanel, listenToEscape } from './panels.js';
import { listenToSuggestions } from './suggestions.js';
import { listenToViewport } from './viewport.js';
import { listenToStatus } from './announce.js';

function newGame(level) {
  setNotice('');
  forgetRecord();
  startGame(level || { source: 'shipped' }, null);
  page.input.focus();
}

async function openLevel() {
  const file = await readChosenFile(page.levelFile);
  if (!file) return;
  newGame({ source: 'file', name: fileName(file.name, 'level.xml'), text: file.text });
}

// A game with commands typed and not over is asked about first.
async function newGameAsked() {
  const current = currentGame();
  const inProgress = current && current.started && !current.ended && current.lines.length > 0;
  if (inProgress && !(await confirmFirst('Start a new game? The game in progress will be lost, but not its saves.', 'New game'))) {
    return;
  }
  newGame(current && current.started ? current.level : null);
}

function listenToPanels() {
  addPanel(page.saves);
  addPanel(document.getElementById('manual'));
  addPanel(mapPanel, showMap);
  addPanel(document.getElementById('won'));
  document.getElementById('won-new-game').addEventListener('click', newGameAsked);
  listenToEscape();
  listenToMap();
}

function listenToButtons() {
  const game = currentGame;
  document.getElementById('new-game').addEventListener('click', newGameAsked);
  document.getElementById('over-new-game').addEventListener('click', () =>
    newGame(game() ? game().level : null)
  );
  document.getElementById('play-shipped').addEventListener('click', () => newGame(null));
  document.getElementById('open-level').addEventListener('click', openLevel);
}

// The level named in the address, or null (with a notice when it cannot be played).
async function wantedLevel() {
  const address = new URLSearchParams(location.search).get('level');
  if (address === null) return null;
  const found = await levelFromAddress(address);
  if (!found.error) return found.level;
  setNotice(`${found.error}; playing the shipped station instead.`);
  return null;
}

async function savedRecord() {
  try {
    return hasStorage() ? await readRecord() : null;
  } catch (e) {
    return null;
  }
}

async function start() {
  if (!(await openDatabase())) {
    setNotice('This browser keeps no saves for this page: Save will fail and the game will not resume.');
  } else {
    await readSaves();
  }
  showSaves();
  const wanted = await wantedLevel();
  const record = await savedRecord();
  const problem = usableRecord(record, wanted ? wanted.url : null);
  if (problem === '') {
    if (wanted) record.level = wanted;
    startGame(record.level, record);
  } else {
    if (problem) setNotice(`The last game could not be resumed (${problem}); a new game has started.`);
    if (record) forgetRecord();
    startGame(wanted || { source: 'shipped' }, null);
  }
  page.input.focus();
}

listenToInput();
listenToSaves();
listenToPanels();
listenToSuggestions();
listenToViewport();
listenToStatus();
listenToButtons();
start();
