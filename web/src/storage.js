// The browser's storage (IndexedDB): the saves, shared by every tab, and the
// record of each game, which grows by appending (games: a header each;
// lines: what happened, in order; files: each save a Load read, once).
// Every read or write of a save, or of a game, is one transaction.
const STORES = ['saves', 'games', 'lines', 'files'];
let database = null;

function upgrade(db) {
  for (const store of STORES) {
    if (!db.objectStoreNames.contains(store)) db.createObjectStore(store);
  }
  // The record of the first web edition, rewritten whole after each command.
  if (db.objectStoreNames.contains('resume')) db.deleteObjectStore('resume');
}

export function openDatabase() {
  return new Promise((resolve) => {
    let request;
    try {
      request = indexedDB.open('quillandrine', 2);
    } catch (e) {
      resolve(false);
      return;
    }
    request.onupgradeneeded = () => upgrade(request.result);
    request.onsuccess = () => {
      database = request.result;
      resolve(true);
    };
    request.onerror = () => resolve(false);
    request.onblocked = () => resolve(false);
  });
}

export const hasStorage = () => database !== null;

// One transaction over stores; action(stores) returns what to resolve with
// once it is complete (a function of the requests' results).
function transact(stores, mode, action) {
  return new Promise((resolve, reject) => {
    if (!database) {
      reject(new Error('no storage'));
      return;
    }
    try {
      const transaction = database.transaction(stores, mode);
      const objects = stores.map((name) => transaction.objectStore(name));
      const result = action(...objects);
      transaction.oncomplete = () => resolve(typeof result === 'function' ? result() : undefined);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error || new Error('aborted'));
    } catch (e) {
      reject(e);
    }
  });
}

// Every save as [name, content] in one transaction, whatever the content.
export function readAllSaves() {
  return transact(['saves'], 'readonly', (saves) => {
    const found = [];
    const cursor = saves.openCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (!at) return;
      found.push([at.key, at.value]);
      at.continue();
    };
    return () => found;
  });
}

export const putSave = (name, bytes) => transact(['saves'], 'readwrite', (s) => void s.put(bytes, name));
export const deleteSave = (name) => transact(['saves'], 'readwrite', (s) => void s.delete(name));

const ofGame = (id) => IDBKeyRange.bound([id], [id, []]);

export function listGames() {
  return transact(['games'], 'readonly', (games) => {
    const request = games.getAll();
    return () => request.result;
  });
}

// A game's header, its entries in order, and its files (Map of key to bytes).
export function readGame(id) {
  return transact(['games', 'lines', 'files'], 'readonly', (games, lines, files) => {
    const header = games.get(id);
    const entries = lines.getAll(ofGame(id));
    const keys = files.getAllKeys(ofGame(id));
    const contents = files.getAll(ofGame(id));
    return () => ({
      header: header.result,
      entries: entries.result,
      files: new Map(keys.result.map((key, i) => [key[1], contents.result[i]])),
    });
  });
}

// Adds to a game, in one transaction, changes in order: each a header (when
// given), an entry at seq, a file (when given).
export function appendToGame(id, changes) {
  return transact(['games', 'lines', 'files'], 'readwrite', (games, lines, files) => {
    for (const { header, seq, entry, file } of changes) {
      if (header) games.put(header, id);
      if (entry) lines.put(entry, [id, seq]);
      if (file) files.put(file.bytes, [id, file.key]);
    }
  });
}

export function deleteGame(id) {
  return transact(['games', 'lines', 'files'], 'readwrite', (games, lines, files) => {
    games.delete(id);
    lines.delete(ofGame(id));
    files.delete(ofGame(id));
  });
}

// Sets a game aside, with a note of why: it is no longer resumed, and stays
// until the player forgets it.
export function setAsideGame(id, note) {
  return transact(['games'], 'readwrite', (games) => {
    const request = games.get(id);
    request.onsuccess = () => {
      if (request.result) games.put({ ...request.result, setAside: note }, id);
    };
  });
}
