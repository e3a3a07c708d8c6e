// The saves panel: the saves this browser keeps, shared by every tab, to
// load, download, delete or upload. A save another tab makes or deletes
// shows here too (BroadcastChannel).
import { page, setNotice } from './dom.js';
import { download, fileName, readChosenFile } from './files.js';
import { deleteSave, hasStorage, putSave, readAllSaves } from './storage.js';
import { confirmFirst } from './confirm.js';
import { emit } from './events.js';

let saves = new Map();
// Stored entries that are no save: [key, label], listed to be deleted.
let damaged = [];
// What the game of this tab does when the saves change or one is to be
// loaded (listenToSaves): added(name, bytes), dropped(name), load(name).
let whenSaves = { added: () => {}, dropped: () => {}, load: () => {} };
const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('quillandrine') : null;

export const savesInMemory = () => saves;

function asBytes(value) {
  if (value instanceof Uint8Array) return value;
  if (value instanceof ArrayBuffer) return new Uint8Array(value);
  return null;
}

// The stored saves, sorted into those the game can read and damaged ones.
export async function readSaves() {
  let stored = [];
  try {
    stored = hasStorage() ? await readAllSaves() : [];
  } catch (e) {
    stored = [];
  }
  const found = new Map();
  damaged = [];
  for (const [key, value] of stored) {
    const bytes = asBytes(value);
    const plain = typeof key === 'string' && fileName(key, '') === key;
    if (plain && bytes) found.set(key, bytes);
    else damaged.push([key, String(key)]);
  }
  return found;
}

export async function loadSaves() {
  saves = await readSaves();
  showSaves();
}

// A save the game wrote, stored first: true once the browser keeps it.
export async function keepSave(name, bytes) {
  try {
    await putSave(name, bytes);
  } catch (e) {
    return false;
  }
  saves.set(name, bytes);
  showSaves();
  if (channel) channel.postMessage('saves');
  emit('save-kept', name);
  return true;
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
  item.appendChild(saveButton('Load', `Load ${name}`, () => whenSaves.load(name)));
  item.appendChild(saveButton('Download', `Download ${name}`, () => download(name, saves.get(name))));
  item.appendChild(saveButton('Delete', `Delete ${name}`, () => removeSave(name, name)));
  return item;
}

function damagedItem([key, label]) {
  const item = document.createElement('li');
  item.className = 'damaged';
  const name = document.createElement('span');
  name.className = 'save-name';
  name.textContent = `${label} (damaged: the game cannot read it)`;
  item.appendChild(name);
  item.appendChild(saveButton('Delete', `Delete ${label}`, () => removeSave(key, label)));
  return item;
}

export function showSaves() {
  const names = [...saves.keys()].sort();
  page.savesEmpty.hidden = names.length + damaged.length > 0;
  page.saveList.textContent = '';
  for (const name of names) page.saveList.appendChild(saveItem(name));
  for (const one of damaged) page.saveList.appendChild(damagedItem(one));
  emit('saves-listed', names.length);
}

// After a Delete the focus goes to the next save's first button, or to the
// last one's when it was the last, or to the panel when none is left.
function focusAfterDelete(index) {
  const items = page.saveList.querySelectorAll('li');
  const item = items[Math.min(index, items.length - 1)];
  (item ? item.querySelector('button') : document.getElementById('saves-heading')).focus();
}

async function removeSave(key, label) {
  if (!(await confirmFirst(`Delete the save ${label}? It cannot be brought back.`, 'Delete'))) return;
  const index = [...page.saveList.querySelectorAll('li .save-name')].findIndex((one) => one.textContent.startsWith(label));
  try {
    await deleteSave(key);
  } catch (e) {
    setNotice(`Could not delete ${label} from the browser's storage.`);
    return;
  }
  if (saves.delete(key)) whenSaves.dropped(key);
  damaged = damaged.filter(([one]) => one !== key);
  setNotice(`${label} deleted.`);
  showSaves();
  focusAfterDelete(Math.max(index, 0));
  if (channel) channel.postMessage('saves');
}

async function uploadSave() {
  const file = await readChosenFile(page.saveFile);
  if (!file) return;
  const name = fileName(file.name, 'save.xml');
  if (!(await keepSave(name, file.text))) {
    setNotice(`Could not keep ${name}: the browser's storage refused it.`);
    return;
  }
  whenSaves.added(name, file.text);
  setNotice(`${name} uploaded: type Load ${name}, or use its Load button.`);
}

// Another tab changed the saves: this tab's panel and game follow.
async function refreshSaves() {
  const now = await readSaves();
  for (const name of saves.keys()) if (!now.has(name)) whenSaves.dropped(name);
  for (const [name, bytes] of now) if (saves.get(name) !== bytes) whenSaves.added(name, bytes);
  saves = now;
  showSaves();
}

export function listenToSaves(handlers) {
  whenSaves = handlers;
  document.getElementById('upload-save').addEventListener('click', uploadSave);
  if (channel) channel.onmessage = refreshSaves;
}
