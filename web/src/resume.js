// Which stored game this tab resumes, and whether its record can be played.
// A record made by another build is played back like any other (replay.js).
import { RECORD_VERSION } from './record.js';
import { damageIn } from './replay.js';
import { isStation } from './stations.js';
import { listGames, readGame, setAsideGame } from './storage.js';
import { gameToResume } from './tabs.js';
import { forgetUnstored, forgetUnstoredExcept, withUnstored } from './unstored.js';

// Games kept for tabs to come back to; older ones are set aside, like games
// set aside for any other reason: only the player deletes those.
const KEPT_GAMES = 20;

function headerProblem(header, files) {
  if (!header || typeof header !== 'object') return 'its record is damaged';
  if (header.version !== RECORD_VERSION) return 'it was made by another version of the game';
  const level = header.level;
  if (!level || !['shipped', 'file', 'url'].includes(level.source)) return 'its record is damaged';
  if (level.source === 'shipped' && level.station !== undefined && !isStation(level.station)) return 'its record is damaged';
  if (level.source !== 'shipped' && (typeof level.name !== 'string' || !(files.get('level') instanceof Uint8Array))) {
    return 'its record is damaged';
  }
  return '';
}

// The game set aside most recently, {id, note}, or null.
let oldGame = null;
export const setAsideFound = () => oldGame;

async function storedGames(wanted) {
  let games = [];
  try {
    games = (await listGames()).filter((one) => one && typeof one.id === 'string');
  } catch (e) {
    return [];
  }
  games.sort((a, b) => (b.updated || 0) - (a.updated || 0));
  forgetUnstoredExcept(new Set(games.map((one) => one.id)));
  const setAside = games.filter((one) => one.setAside);
  games = games.filter((one) => !one.setAside);
  for (const old of games.slice(KEPT_GAMES)) {
    const note = { unclaimed: true };
    await setAsideGame(old.id, note).catch(() => {});
    setAside.push({ ...old, setAside: note });
  }
  games = games.slice(0, KEPT_GAMES);
  oldGame = setAside.length > 0 ? { id: setAside[0].id, note: setAside[0].setAside } : null;
  // Asked for a level, the page resumes only a game of that level.
  return wanted ? games.filter((one) => one.level && one.level.url === wanted.url) : games;
}

// {stored, level} to play back, {problem, setAside} when it cannot be played
// (it is set aside: setAside its id), or {} for a new game.
export async function gameForThisTab(wanted) {
  const id = await gameToResume(await storedGames(wanted));
  if (id === null) return {};
  let stored;
  try {
    stored = await readGame(id);
  } catch (e) {
    return { problem: 'its record could not be read' };
  }
  const { entries, changes } = withUnstored(id, stored.entries);
  forgetUnstored(id);
  const problem = headerProblem(stored.header, stored.files) || damageIn(entries, stored.files);
  if (problem) {
    await setAsideGame(id, { damaged: true }).catch(() => {});
    return { problem, setAside: id };
  }
  const header = stored.header.level;
  const level = wanted || (header.source === 'shipped' ? header : { ...header, text: stored.files.get('level') });
  return { stored: { id, entries, files: stored.files, unstored: changes }, level };
}
