// Storage the browser keeps: the page asks the browser not to clear its
// storage (the saves, the games to resume) when it runs short of space. It
// asks once a game is worth keeping, at the first save kept or after a few
// commands, never at load. The Saves panel says whether the browser agreed;
// a refusal, or storage found cleared, is said once.
import { siteNotice } from './dom.js';
import { on } from './events.js';
import { hasStorage } from './storage.js';

const ASK_AFTER_COMMANDS = 5;
const ANSWER_KEY = 'quillandrine.persist';
const SAVES_KEY = 'quillandrine.saves-seen';

const shown = document.getElementById('saves-kept');
let asked = false;
let commands = 0;

const storage = () => (navigator.storage && typeof navigator.storage.persist === 'function' ? navigator.storage : null);

function remembered(key) {
  try {
    return localStorage.getItem(key);
  } catch (e) {
    return null;
  }
}

function remember(key, value) {
  try {
    localStorage.setItem(key, value);
  } catch (e) {
    // said again another time
  }
}

// kept: true, false, or null before the browser was asked; the page's
// body says which, for scripts that drive the page.
function showKept(kept) {
  shown.textContent = kept
    ? 'This browser has agreed to keep these saves.'
    : 'This browser may clear these saves when it runs short of space: Download keeps a copy of one on your device.';
  document.body.dataset.persisted = kept === null ? 'unasked' : String(kept);
}

async function ask() {
  if (asked || !storage()) return;
  asked = true;
  let kept = false;
  try {
    kept = (await storage().persisted()) || (await storage().persist());
  } catch (e) {
    kept = false;
  }
  showKept(kept);
  const before = remembered(ANSWER_KEY);
  remember(ANSWER_KEY, kept ? 'granted' : 'refused');
  if (!kept && before !== 'refused') {
    siteNotice('This browser would not promise to keep your saves: download the ones you want to keep (Saves).');
  }
}

// The saves listed, each time they change: storage that held saves at the
// last visit and holds none now was cleared, by the browser or the player.
function savesListed(count, atLoad) {
  if (atLoad && hasStorage() && count === 0 && Number(remembered(SAVES_KEY)) > 0) {
    siteNotice('The browser has cleared its storage for this page: the saves it kept are gone.');
  }
  remember(SAVES_KEY, String(count));
}

export function listenToKeeping() {
  showKept(null);
  if (storage()) {
    storage()
      .persisted()
      .then((kept) => kept && showKept(true), () => {});
  }
  let listed = 0;
  on('saves-listed', (count) => savesListed(count, listed++ === 0));
  on('save-kept', ask);
  on('line-typed', () => {
    commands += 1;
    if (commands >= ASK_AFTER_COMMANDS) ask();
  });
}
