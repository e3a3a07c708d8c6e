// The saves panel: the saves this browser keeps, to load, download, delete
// or upload.
import { page, setNotice } from './dom.js';
import { SAVES, download, fileName, readChosenFile, writeFolder } from './files.js';
import { currentGame } from './engine.js';
import { allSaves, deleteSave, putSave } from './storage.js';
import { typeCommand } from './typing.js';
import { confirmFirst } from './confirm.js';

let saves = new Map();
export const savesInMemory = () => saves;

export async function readSaves() {
  try {
    saves = await allSaves();
  } catch (e) {
    saves = new Map();
  }
}

function saveButton(text, label, action) {
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = text;
  button.setAttribute('aria-label', label);
  button.addEventListener('click', action);
  return button;
}

function saveItem(name) {
  const item = document.createElement('li');
  const label = document.createElement('span');
  label.className = 'save-name';
  label.textContent = name;
  item.appendChild(label);
  item.appendChild(saveButton('Load', `Load ${name}`, () => typeCommand(`Load ${name}`)));
  item.appendChild(saveButton('Download', `Download ${name}`, () => download(name, saves.get(name))));
  item.appendChild(saveButton('Delete', `Delete ${name}`, () => removeSave(name)));
  return item;
}

export function showSaves() {
  const names = [...saves.keys()].sort();
  page.savesEmpty.hidden = names.length > 0;
  page.saveList.textContent = '';
  for (const name of names) page.saveList.appendChild(saveItem(name));
}

// The running game's own folder, when it has one.
function gameFiles() {
  const current = currentGame();
  return current && current.module && current.module.FS && !current.ended ? current.module.FS : null;
}

// After a Delete the focus goes to the next save's first button, or to the
// last one's when it was the last, or to the panel when none is left.
function focusAfterDelete(index) {
  const items = page.saveList.querySelectorAll('li');
  const item = items[Math.min(index, items.length - 1)];
  (item ? item.querySelector('button') : document.getElementById('saves-heading')).focus();
}

async function removeSave(name) {
  if (!(await confirmFirst(`Delete the save ${name}? It cannot be brought back.`, 'Delete'))) return;
  const index = [...saves.keys()].sort().indexOf(name);
  try {
    await deleteSave(name);
  } catch (e) {
    setNotice(`Could not delete ${name} from the browser's storage.`);
    return;
  }
  saves.delete(name);
  const FS = gameFiles();
  try {
    if (FS) FS.unlink(`${SAVES}/${name}`);
  } catch (e) {
    // not in this game's folder
  }
  setNotice(`${name} deleted.`);
  showSaves();
  focusAfterDelete(index);
}

async function uploadSave() {
  const file = await readChosenFile(page.saveFile);
  if (!file) return;
  const name = fileName(file.name, 'save.xml');
  try {
    await putSave(name, file.text);
  } catch (e) {
    setNotice(`Could not keep ${name}: the browser's storage refused it.`);
    return;
  }
  saves.set(name, file.text);
  const FS = gameFiles();
  try {
    if (FS) writeFolder(FS, SAVES, [[name, file.text]]);
  } catch (e) {
    // the next game will have it
  }
  setNotice(`${name} uploaded: type Load ${name}, or use its Load button.`);
  showSaves();
}

export function listenToSaves() {
  document.getElementById('upload-save').addEventListener('click', uploadSave);
}
