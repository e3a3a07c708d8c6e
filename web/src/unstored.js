// The record's changes not yet stored when the page goes. The browser drops
// a storage write under way with the page, so these are kept, at once, in
// localStorage, and the next page that plays the game adds them back.
// Changes that carry a file are not kept here (nor those after them): the
// record then resumes the game as it was before them.
const PREFIX = 'quillandrine.unstored:';

export function keepUnstored(id, changes) {
  const kept = [];
  for (const { seq, entry, file } of changes) {
    if (file) break;
    if (entry) kept.push({ seq, entry });
  }
  try {
    if (kept.length === 0) localStorage.removeItem(PREFIX + id);
    else localStorage.setItem(PREFIX + id, JSON.stringify(kept));
  } catch (e) {
    // a full or closed storage: the game resumes from what was stored
  }
}

export function forgetUnstored(id) {
  try {
    localStorage.removeItem(PREFIX + id);
  } catch (e) {
    // nothing was kept
  }
}

function readUnstored(id) {
  try {
    const kept = JSON.parse(localStorage.getItem(PREFIX + id) || '[]');
    return Array.isArray(kept) ? kept : [];
  } catch (e) {
    return [];
  }
}

// The stored entries with the kept changes that follow them, and those
// changes, to be stored again. A change the last page did store after all
// is passed over; one past a gap ends them.
export function withUnstored(id, entries) {
  const all = [...entries];
  const changes = [];
  for (const change of readUnstored(id)) {
    if (!change || typeof change !== 'object' || !Number.isInteger(change.seq)) break;
    if (change.seq < all.length) continue;
    if (change.seq > all.length) break;
    all.push(change.entry);
    changes.push({ seq: change.seq, entry: change.entry });
  }
  return { entries: all, changes };
}

// The kept changes of games no longer stored.
export function forgetUnstoredExcept(ids) {
  try {
    const keys = Array.from({ length: localStorage.length }, (_, i) => localStorage.key(i));
    for (const key of keys) {
      if (key && key.startsWith(PREFIX) && !ids.has(key.slice(PREFIX.length))) localStorage.removeItem(key);
    }
  } catch (e) {
    // nothing to tidy
  }
}
