// The browser's storage (IndexedDB): the saves, and the resume record.
let database = null;

export function openDatabase() {
  return new Promise((resolve) => {
    let request;
    try {
      request = indexedDB.open('quillandrine', 1);
    } catch (e) {
      resolve(false);
      return;
    }
    request.onupgradeneeded = () => {
      request.result.createObjectStore('saves');
      request.result.createObjectStore('resume');
    };
    request.onsuccess = () => {
      database = request.result;
      resolve(true);
    };
    request.onerror = () => resolve(false);
    request.onblocked = () => resolve(false);
  });
}

export const hasStorage = () => database !== null;

function storeRequest(store, mode, action) {
  return new Promise((resolve, reject) => {
    if (!database) {
      reject(new Error('no storage'));
      return;
    }
    let transaction;
    try {
      transaction = database.transaction(store, mode);
      const request = action(transaction.objectStore(store));
      transaction.oncomplete = () => resolve(request ? request.result : undefined);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error || new Error('aborted'));
    } catch (e) {
      reject(e);
    }
  });
}

export async function allSaves() {
  if (!database) return new Map();
  const names = await storeRequest('saves', 'readonly', (s) => s.getAllKeys());
  const contents = await storeRequest('saves', 'readonly', (s) => s.getAll());
  return new Map(names.map((name, i) => [name, contents[i]]));
}

export const putSave = (name, bytes) => storeRequest('saves', 'readwrite', (s) => s.put(bytes, name));
export const deleteSave = (name) => storeRequest('saves', 'readwrite', (s) => s.delete(name));
export const readRecord = () => storeRequest('resume', 'readonly', (s) => s.get('game'));

// Record writes go one after the other, the last one wins.
let recordWrites = Promise.resolve();
function changeRecord(action) {
  recordWrites = recordWrites.then(() => storeRequest('resume', 'readwrite', action)).catch(() => {});
  return recordWrites;
}
export const writeRecord = (record) => changeRecord((s) => s.put(record, 'game'));
export const forgetRecord = () => changeRecord((s) => s.delete('game'));
