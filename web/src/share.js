// A position to share: "Copy link to this position" makes a link that plays
// the game of this tab to where it is now, in another browser; a link
// opened here plays its position, and the game goes on as a new game of
// this tab. A link names a level only on this site, as ?level= does.
import { setNotice, siteNotice } from './dom.js';
import { startGame } from './engine.js';
import { currentGame } from './game.js';
import { levelFromAddress } from './levels.js';
import { LINK_LIMIT, POSITION_MARK, canShare, packPosition, unpackPosition } from './position.js';
import { filesByKey } from './record.js';
import { newGameId } from './tabs.js';
import { askForSave } from './typing.js';

const shown = document.getElementById('position-link');
const address = document.getElementById('position-address');
const saveInstead = document.getElementById('position-save');

function show(text, link, offerSave) {
  siteNotice(text);
  shown.hidden = !link;
  address.value = link || '';
  saveInstead.hidden = !offerSave;
}

// Why the game of this tab cannot be shared now, or ''.
function notShareable(current) {
  if (!canShare()) return 'This browser cannot make links to a position.';
  if (!current || !current.started || current.replay) return 'The game is not ready yet; try again at its prompt.';
  if (current.ended) return 'The game is over: there is no position to share.';
  if (current.level.source === 'file') return 'A link cannot carry a level opened from disk: download a save instead.';
  return '';
}

async function copyLink() {
  const current = currentGame();
  const why = notShareable(current);
  if (why) {
    show(why, null, current && current.level.source === 'file' && !current.ended);
    return;
  }
  const { record, level } = current;
  const fragment = await packPosition({
    entries: record.entries,
    files: filesByKey(record),
    level: level.source === 'url' ? level.url : null,
  });
  const link = `${location.origin}${location.pathname}${fragment}`;
  if (link.length > LINK_LIMIT) {
    show(`This position is too long to share as a link (over ${LINK_LIMIT.toLocaleString('en')} characters): download a save instead.`, null, true);
    return;
  }
  let copied = false;
  try {
    await navigator.clipboard.writeText(link);
    copied = true;
  } catch (e) {
    copied = false;
  }
  show(copied ? 'The link to this position is copied.' : 'Copy the link to this position from the Saves panel.', link, false);
  if (!copied) address.select();
}

function downloadSave() {
  if (!askForSave(currentGame())) setNotice('The game is busy; try again at its prompt.');
}

export function listenToSharing() {
  document.getElementById('copy-position').addEventListener('click', copyLink);
  saveInstead.addEventListener('click', downloadSave);
}

// The link's position, once, then gone from the address, so that a reload
// resumes the game it became rather than playing the link again.
function takePosition() {
  const fragment = location.hash;
  if (!fragment.startsWith(POSITION_MARK)) return null;
  history.replaceState(history.state, '', `${location.pathname}${location.search}`);
  return fragment;
}

// When the page was opened with a link to a position: plays it, or says in
// one line why not and starts a new game; true either way. False when the
// page was opened without one.
export async function openSharedPosition() {
  const fragment = takePosition();
  if (fragment === null) return false;
  const opened = canShare() ? await unpackPosition(fragment) : { problem: 'this browser cannot read it' };
  let level = { source: 'shipped' };
  if (!opened.problem && opened.level !== null) {
    const found = await levelFromAddress(opened.level);
    if (found.error) opened.problem = 'its level is not on this site or could not be read';
    else level = found.level;
  }
  if (opened.problem) {
    siteNotice(`This link to a position could not be opened (${opened.problem}); a new game has started.`);
    startGame({ source: 'shipped' }, null);
    return true;
  }
  siteNotice('This game was played from a link to the position it shows, and goes on as a new game.');
  startGame(level, { id: newGameId(), entries: opened.entries, files: opened.files, shared: true });
  return true;
}
