// The page of the web edition: the transcript, the input, the saves panel,
// resuming, and other stations. The game itself is quill.js (createQuill),
// the game's own code built for WebAssembly; it reaches this page only
// through the Module.quill* functions (engine.js).
import { page, setNotice, setState } from './dom.js';
import { startGame } from './engine.js';
import { addSave, dropSave } from './gamefiles.js';
import { on } from './events.js';
import { currentGame } from './game.js';
import { download, fileName, readChosenFile } from './files.js';
import { levelFromAddress, requestedLevel } from './levels.js';
import { forgetRecord, leaveRecord, whenRecordRefused } from './record.js';
import { offerOldGame, listenToOldGame } from './oldgame.js';
import { gameForThisTab, setAsideFound } from './resume.js';
import { listenToSaves, loadSaves } from './saves.js';
import { openDatabase } from './storage.js';
import { askForSave, listenToInput } from './typing.js';

import { confirmFirst } from './confirm.js';
import { listenToMap, mapPanel, showMap } from './mappanel.js';
import { addPanel, listenToEscape } from './panels.js';
import { listenToSuggestions } from './suggestions.js';
import { listenToTakeBack } from './takeback.js';
import { listenToViewport } from './viewport.js';
import { chosenLevel, listenToStations } from './stations.js';
import { listenToStatus } from './announce.js';
import { listenToLayout } from './layout.js';
import { listenToLevelDialog, openLevelAsked } from './leveldialog.js';
import { listenToSaveButtons, loadAsked } from './savebuttons.js';
import { listenToSettings, settingsPanel } from './settings.js';
import { keepForOffline, sayWhenUpdated } from './offline.js';
import { listenToKeeping } from './persist.js';
import { listenToTranscriptFile } from './transcriptfile.js';
import { listenToSharing, openSharedPosition } from './share.js';

// Set once the player has chosen a game; the page then starts no other.
let chosen = false;

function newGame(level) {
  chosen = true;
  setNotice('');
  const old = currentGame();
  if (old) forgetRecord(old.record);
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
  const inProgress = current && current.started && !current.ended && current.record.seq > 0;
  if (inProgress && !(await confirmFirst('Start a new game? The game in progress will be lost, but not its saves.', 'New game'))) {
    return;
  }
  newGame(chosenLevel(current && current.started ? current : null));
}

function listenToPanels() {
  addPanel(page.saves);
  addPanel(document.getElementById('manual'));
  addPanel(mapPanel, () => showMap(currentGame(), { fit: true }));
  addPanel(settingsPanel);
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
  document.getElementById('loading-shipped').addEventListener('click', () => newGame(null));
  document.getElementById('open-level').addEventListener('click', () => openLevelAsked(openLevel));
  document.getElementById('download-game-save').addEventListener('click', downloadGameSave);
}

// A save of the game as it is, for a browser that would not keep its record.
function downloadGameSave() {
  if (!askForSave(currentGame())) setNotice('The game is busy; try again at its prompt.');
}

function listenToGame() {
  whenRecordRefused(() => {
    page.recordRefused.hidden = false;
  });
  window.addEventListener('pagehide', () => {
    const current = currentGame();
    if (current) leaveRecord(current.record);
  });
  on('save-made', (bytes) => {
    if (bytes) download('quillandrine-save.xml', bytes);
    else setNotice('The game could not make a save.');
  });
}

// The level named in the address, or null (with a notice when it cannot be
// played). Until it arrives the page says so, and offers the station.
async function wantedLevel() {
  const address = new URLSearchParams(location.search).get('level');
  if (address === null) return null;
  setState('loading');
  page.status.textContent = 'Loading level…';
  page.loading.hidden = false;
  document.getElementById('loading-shipped').focus();
  const found = await levelFromAddress(address);
  page.loading.hidden = true;
  if (!found.error) return found.level;
  if (!chosen) setNotice(`${found.error}; playing the shipped station instead.`);
  return null;
}

async function start() {
  sayWhenUpdated();
  if (!(await openDatabase())) {
    setNotice('This browser keeps no saves for this page: Save will fail and the game will not resume.');
  }
  await loadSaves();
  if (await openSharedPosition()) {
    page.input.focus();
    return;
  }
  const wanted = await wantedLevel();
  if (chosen) return;
  const found = await gameForThisTab(wanted);
  if (chosen) return;
  if (found.problem) setNotice(`The last game could not be resumed (${found.problem}); a new game has started.`);
  const old = found.setAside ? { id: found.setAside, note: { damaged: true } } : setAsideFound();
  if (old) offerOldGame(old.id, old.note);
  if (found.stored) startGame(found.level, found.stored);
  else startGame(wanted || { source: 'shipped' }, null);
  page.input.focus();
}

listenToStations();
listenToInput();
listenToSaves({ added: addSave, dropped: dropSave, load: loadAsked });
listenToSaveButtons();
listenToPanels();
listenToSuggestions();
listenToTakeBack();
listenToViewport();
listenToStatus();
listenToLayout();
listenToSettings();
listenToLevelDialog();
listenToButtons();
listenToOldGame();
listenToGame();
listenToKeeping();
listenToTranscriptFile();
listenToSharing();
start().then(() => keepForOffline(requestedLevel()));
