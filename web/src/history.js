// The commands typed before, in this browser: Up and Down walk them.
const HISTORY_KEY = 'quillandrine.history';
const HISTORY_MAX = 1000;

let history = readHistory();
let historyAt = history.length;
let draft = '';

function readHistory() {
  try {
    const kept = JSON.parse(localStorage.getItem(HISTORY_KEY) || '[]');
    return Array.isArray(kept) ? kept : [];
  } catch (e) {
    return [];
  }
}

export function remember(line) {
  if (line.trim() !== '') {
    if (history[history.length - 1] !== line) history.push(line);
    if (history.length > HISTORY_MAX) history = history.slice(-HISTORY_MAX);
    try {
      localStorage.setItem(HISTORY_KEY, JSON.stringify(history));
    } catch (e) {
      // History is a comfort; a full or closed storage leaves it to this page.
    }
  }
  resetRecall();
}

// Up starts again from the newest line.
export function resetRecall() {
  historyAt = history.length;
}

export function forgetDraft() {
  draft = '';
}

// The line before (Up) or after (Down) the one shown, or null at either end.
export function recall(direction, shown) {
  if (direction < 0) {
    if (historyAt === 0) return null;
    if (historyAt === history.length) draft = shown;
    historyAt -= 1;
    return history[historyAt];
  }
  if (historyAt >= history.length) return null;
  historyAt += 1;
  return historyAt === history.length ? draft : history[historyAt];
}
