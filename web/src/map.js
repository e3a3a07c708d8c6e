// The Map panel: the station as the game lays it out for `quill-level map`
// (the engine hands the page the rooms' cells, the decks and the ways), drawn
// as SVG with DOM calls, every name as text. By default only the rooms
// visited and the ways seen from them; a text list of them goes with it.
const SVG = 'http://www.w3.org/2000/svg';
const FONT = '13px sans-serif';
const WORD_FONT = '11px sans-serif';
const BOX_HEIGHT = 26;
const MARGIN = 24;

let measurer = null;
function textWidth(text, font) {
  if (!measurer) measurer = document.createElement('canvas').getContext('2d');
  measurer.font = font;
  return Math.ceil(measurer.measureText(text).width);
}

function svgElement(name, attributes, text) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  if (text !== undefined) element.textContent = text;
  return element;
}

// A way on the deck (the engine gives each way its step on the deck's grid
// and its change of deck) has a side of a room's box of its own for its
// word. The words of the ways Up and Down, and of any other, are stacked
// under the box, with an arrow, so that none reads as a way East or West.
const WORD_PLACES = [
  { x: 0, y: 1, deck: 0, place: (box) => ({ x: 4, y: -box.h / 2 - 5, anchor: 'start' }) },
  { x: 0, y: -1, deck: 0, place: (box) => ({ x: -4, y: box.h / 2 + 14, anchor: 'end' }) },
  { x: 1, y: 0, deck: 0, place: (box) => ({ x: box.w / 2 + 4, y: 14, anchor: 'start' }) },
  { x: -1, y: 0, deck: 0, place: (box) => ({ x: -box.w / 2 - 4, y: -5, anchor: 'end' }) },
];

function wordPlace(way) {
  const found = WORD_PLACES.find((one) => one.x === way.x && one.y === way.y && one.deck === way.deck);
  return found ? found.place : null;
}

// The word drawn for a way: a change of deck with its arrow.
function wordOf(way) {
  if (way.deck > 0) return `\u2191 ${way.direction}`;
  if (way.deck < 0) return `\u2193 ${way.direction}`;
  return way.direction;
}

const changesDeck = (way) => way.deck !== 0;

// What is shown: every room and way, or the rooms visited (and the one the
// player stands in) with the ways seen from them.
function shownParts(station, state, whole) {
  const visited = new Set(state.visited);
  if (state.room >= 0) visited.add(state.room);
  const rooms = whole ? station.rooms.map((_, i) => i) : [...visited].sort((a, b) => a - b);
  const shown = new Set(rooms);
  const ways = station.ways.filter((way) => whole || visited.has(way.from));
  return { rooms, shown, ways, visited };
}

// The grid in pixels: wide enough for the widest room and the words beside
// it, high enough for the words above and below, so no two labels meet.
function gridOf(station, parts) {
  let widest = 60;
  for (const i of parts.rooms) widest = Math.max(widest, textWidth(station.rooms[i].name, FONT) + 20);
  let word = 0;
  let stacked = 0;
  const others = new Map();
  for (const way of parts.ways) {
    word = Math.max(word, textWidth(wordOf(way), WORD_FONT));
    if (!wordPlace(way)) {
      others.set(way.from, (others.get(way.from) || 0) + 1);
      stacked = Math.max(stacked, others.get(way.from));
    }
  }
  return {
    column: widest + 2 * (word + 12) + 16,
    row: BOX_HEIGHT + 2 * 18 + 24 + stacked * 14,
    widest,
  };
}

function boxOf(room) {
  return { w: textWidth(room.name, FONT) + 20, h: BOX_HEIGHT };
}

export function drawMap(svg, list, station, state, whole) {
  const parts = shownParts(station, state, whole);
  const grid = gridOf(station, parts);
  let west = Infinity;
  let east = -Infinity;
  let top = -Infinity;
  let bottom = Infinity;
  const cells = parts.rooms.map((i) => station.rooms[i]);
  for (const cell of cells.concat(station.decks)) {
    west = Math.min(west, cell.x);
    east = Math.max(east, cell.x);
    top = Math.max(top, cell.y);
    bottom = Math.min(bottom, cell.y);
  }
  if (cells.length === 0) west = east = top = bottom = 0;
  const at = (cell) => ({
    x: MARGIN + (cell.x - west + 0.5) * grid.column,
    y: MARGIN + (top - cell.y + 0.5) * grid.row,
  });
  svg.replaceChildren();
  const width = MARGIN * 2 + (east - west + 1) * grid.column;
  const height = MARGIN * 2 + (top - bottom + 1) * grid.row;
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  svg.setAttribute('width', String(width));
  svg.setAttribute('height', String(height));
  drawDecks(svg, station, parts, at);
  drawWays(svg, station, parts, at, grid);
  for (const i of parts.rooms) drawRoom(svg, station.rooms[i], i, state.room, at);
  drawWords(svg, station, parts, at);
  listRooms(list, station, parts, state.room);
}

// A deck's title, when one of its rooms is shown.
function drawDecks(svg, station, parts, at) {
  const shownDecks = new Set(parts.rooms.map((i) => station.rooms[i].deck));
  for (const deck of station.decks) {
    if (!shownDecks.has(deck.number)) continue;
    const place = at(deck);
    svg.appendChild(svgElement('text', { x: place.x, y: place.y, class: 'map-deck', 'text-anchor': 'middle' },
      `Deck ${deck.number}`));
  }
}

// A way to a room not yet shown is drawn half way: seen, not walked. A lift
// runs straight up or down the column of its rooms, where the lines North
// and South already run; it bends East of them.
function drawWays(svg, station, parts, at, grid) {
  for (const way of parts.ways) {
    if (way.from === way.to) continue;
    const from = at(station.rooms[way.from]);
    let to = at(station.rooms[way.to]);
    if (!parts.shown.has(way.to)) to = { x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 };
    const deckWay = changesDeck(way);
    const className = deckWay ? 'map-way map-deck-way' : 'map-way';
    if (deckWay && from.x === to.x) {
      const bend = from.x + grid.column / 2;
      svg.appendChild(svgElement('path', {
        d: `M ${from.x} ${from.y} Q ${bend} ${(from.y + to.y) / 2} ${to.x} ${to.y}`,
        class: className,
      }));
      continue;
    }
    svg.appendChild(svgElement('line', { x1: from.x, y1: from.y, x2: to.x, y2: to.y, class: className }));
  }
}

function drawRoom(svg, room, index, current, at) {
  const place = at(room);
  const box = boxOf(room);
  const classes = ['map-room'];
  if (room.start) classes.push('map-start');
  if (room.wake) classes.push('map-wake');
  if (room.locked) classes.push('map-locked');
  if (room.missing) classes.push('map-missing');
  if (index === current) classes.push('map-here');
  const group = svgElement('g', { class: classes.join(' ') });
  if (index === current) group.setAttribute('aria-current', 'location');
  group.appendChild(svgElement('rect', {
    x: place.x - box.w / 2, y: place.y - box.h / 2, width: box.w, height: box.h,
    rx: room.wake ? 10 : 2,
  }));
  group.appendChild(svgElement('text', { x: place.x, y: place.y + 4, 'text-anchor': 'middle' }, room.name));
  svg.appendChild(group);
}

function drawWords(svg, station, parts, at) {
  const stacked = new Map();
  for (const way of parts.ways) {
    const room = station.rooms[way.from];
    const place = at(room);
    const box = boxOf(room);
    const placeWord = wordPlace(way);
    let word = placeWord && placeWord(box);
    if (!word) {
      const count = stacked.get(way.from) || 0;
      stacked.set(way.from, count + 1);
      word = { x: 6, y: box.h / 2 + 28 + count * 14, anchor: 'start' };
    }
    svg.appendChild(svgElement('text', {
      x: place.x + word.x, y: place.y + word.y, class: 'map-word', 'text-anchor': word.anchor,
    }, wordOf(way)));
  }
}

// The same as text, for a screen reader and for the keyboard: each room
// shown, and where its ways lead when that room is shown too.
function listRooms(list, station, parts, current) {
  list.replaceChildren();
  for (const i of parts.rooms) {
    const room = station.rooms[i];
    const item = document.createElement('li');
    const ways = parts.ways.filter((way) => way.from === i).map((way) =>
      `${way.direction}: ${parts.shown.has(way.to) ? station.rooms[way.to].name : 'not visited yet'}`);
    item.textContent = `${room.name}${i === current ? ' (you are here)' : ''}` +
      (ways.length > 0 ? `. Ways: ${ways.join('; ')}.` : '. No ways out.');
    if (i === current) item.setAttribute('aria-current', 'location');
    list.appendChild(item);
  }
}
