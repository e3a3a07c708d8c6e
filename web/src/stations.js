// The stations that come inside quill.js (game/Stations.h, in /station):
// the one New game starts, chosen beside its button, and the briefing the
// How to play panel shows. The first is the station a first visit plays.
import { on } from './events.js';

export const STATIONS = [
  { name: 'newdawn', title: 'SASS NewDawn' },
  { name: 'halcyon', title: 'Halcyon Forge' },
];

export const isStation = (name) => STATIONS.some((station) => station.name === name);

// The station a level is, or null for a level of the player's own. The
// first station's level carries no name, as records made before there
// were two stations do.
export const stationOf = (level) => (level.source === 'shipped' ? level.station || STATIONS[0].name : null);

export const stationLevel = (name) => (name === STATIONS[0].name ? { source: 'shipped' } : { source: 'shipped', station: name });

const choice = document.getElementById('new-game-station');
const THIS_LEVEL = '';

// The level New game starts: the station chosen, or the level being played.
export function chosenLevel(current) {
  if (choice.value === THIS_LEVEL) return current ? current.level : null;
  return stationLevel(choice.value);
}

// The choice follows the game being played; a level of the player's own is
// offered again as "This level".
function followGame(level) {
  choice.textContent = '';
  const station = stationOf(level);
  if (station === null) choice.append(new Option('This level', THIS_LEVEL));
  for (const one of STATIONS) choice.append(new Option(one.title, one.name));
  choice.value = station === null ? THIS_LEVEL : station;
  for (const briefing of document.querySelectorAll('#manual [data-station]')) {
    briefing.hidden = briefing.dataset.station !== (station || STATIONS[0].name);
  }
}

export function listenToStations() {
  on('game-start', followGame);
}
