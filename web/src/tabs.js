// One game per tab. The tab remembers its game (sessionStorage, which a
// reload keeps) and holds a lock named after it while it plays it, so that
// another tab knows the game is taken.
const TAB_KEY = 'quillandrine.game';
const LOCK = 'quillandrine.game:';
let claim = null;

export const newGameId = () => `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 10)}`;

export function claimGame(id) {
  try {
    sessionStorage.setItem(TAB_KEY, id);
  } catch (e) {
    // a tab without storage resumes the most recent free game
  }
  if (claim) claim.release();
  const mine = { released: false, release: () => {} };
  mine.release = () => {
    mine.released = true;
  };
  claim = mine;
  if (!navigator.locks) return;
  navigator.locks.request(`${LOCK}${id}`, () => {
    if (mine.released) return undefined;
    return new Promise((resolve) => {
      mine.release = resolve;
    });
  });
}

async function heldGames() {
  if (!navigator.locks) return new Set();
  const state = await navigator.locks.query();
  return new Set(state.held.map((lock) => lock.name).filter((name) => name.startsWith(LOCK)).map((name) => name.slice(LOCK.length)));
}

function ownGame() {
  try {
    return sessionStorage.getItem(TAB_KEY);
  } catch (e) {
    return null;
  }
}

const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// The game this tab resumes, among games ({id, updated}): its own, unless
// another tab holds it (a copy of this tab); else the most recent game no
// open tab holds; else null. Reloaded, a tab may find its own lock still held
// for a moment.
export async function gameToResume(games) {
  const own = ownGame();
  const ownStored = own !== null && games.some((one) => one.id === own);
  let held = await heldGames();
  for (let tries = 0; ownStored && held.has(own) && tries < 5; tries++) {
    await pause(100);
    held = await heldGames();
  }
  if (ownStored && !held.has(own)) return own;
  const free = games.filter((one) => !held.has(one.id) && one.id !== own);
  free.sort((a, b) => b.updated - a.updated);
  return free.length > 0 ? free[0].id : null;
}
