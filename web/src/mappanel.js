// The Map panel: the engine's map of the station (quill_map, once a game)
// and where the player is (quill_map_state, after every answer), drawn
// while the panel is open.
import { currentGame } from './game.js';
import { drawMap } from './map.js';
import { isOpen } from './panels.js';
import { askGame } from './queries.js';

const panel = document.getElementById('map');
const picture = document.getElementById('map-svg');
const list = document.getElementById('map-list');
const wholeSwitch = document.getElementById('map-whole');

let mapped = { game: null, station: null };

function stationOf(current) {
  if (mapped.game !== current) {
    const station = askGame(current, 'quill_map');
    if (!station) return null;
    mapped = { game: current, station };
  }
  return mapped.station;
}

// Kept as it was drawn while the game runs or is over.
export function showMap(current) {
  if (!current || !isOpen(panel)) return;
  const station = stationOf(current);
  const state = askGame(current, 'quill_map_state');
  if (!station || !state) return;
  drawMap(picture, list, station, state, wholeSwitch.getAttribute('aria-pressed') === 'true');
  centreOnPlayer();
}

// A map larger than its frame (a phone's) is scrolled to the player's room.
function centreOnPlayer() {
  const here = picture.querySelector('.map-here rect');
  const frame = picture.parentElement;
  if (!here) return;
  const box = here.getBBox();
  frame.scrollLeft = box.x + box.width / 2 - frame.clientWidth / 2;
  frame.scrollTop = box.y + box.height / 2 - frame.clientHeight / 2;
}

export function listenToMap() {
  wholeSwitch.addEventListener('click', () => {
    const whole = wholeSwitch.getAttribute('aria-pressed') !== 'true';
    wholeSwitch.setAttribute('aria-pressed', String(whole));
    showMap(currentGame());
  });
}

export { panel as mapPanel };
