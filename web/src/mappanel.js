// The Map panel: the engine's map of the station (quill_map, once a game)
// and where the player is (quill_map_state, after every answer), drawn
// while the panel is open. It opens fitted to the panel, whole; then it is
// zoomed by pinching, by its + and − buttons or keys, and moved by dragging,
// by scrolling or by the arrow keys (0 or Fit fits it again).
import { currentGame } from './game.js';
import { drawMap } from './map.js';
import { isOpen } from './panels.js';
import { askGame } from './queries.js';

const panel = document.getElementById('map');
const picture = document.getElementById('map-svg');
const frame = document.getElementById('map-picture');
const list = document.getElementById('map-list');
const wholeSwitch = document.getElementById('map-whole');
const STEP = 1.25;
const MOST = 4;

let mapped = { game: null, station: null };
// The zoom, as a multiple of the scale that fits the map to the panel.
let zoom = 1;

function stationOf(current) {
  if (mapped.game !== current) {
    const station = askGame(current, 'quill_map');
    if (!station) return null;
    mapped = { game: current, station };
  }
  return mapped.station;
}

// Kept as it was drawn while the game runs or is over.
export function showMap(current, { fit = false } = {}) {
  if (!current || !isOpen(panel)) return;
  const station = stationOf(current);
  const state = askGame(current, 'quill_map_state');
  if (!station || !state) return;
  drawMap(picture, list, station, state, wholeSwitch.getAttribute('aria-pressed') === 'true');
  if (fit) zoom = 1;
  applyZoom();
  if (zoom > 1) centreOnPlayer();
}

// The map's own size, in the units it is drawn in.
function drawnSize() {
  const box = picture.viewBox.baseVal;
  return box && box.width > 0 ? { width: box.width, height: box.height } : null;
}

// The scale at which all of the map fits the frame (never above its own size).
function fitScale(size) {
  const tallest = parseFloat(getComputedStyle(frame).maxHeight) || size.height;
  return Math.min(1, frame.clientWidth / size.width, tallest / size.height);
}

export const mapScale = () => {
  const size = drawnSize();
  return size ? Number(picture.getAttribute('width')) / size.width : 1;
};

function applyZoom() {
  const size = drawnSize();
  if (!size) return;
  const scale = fitScale(size) * zoom;
  picture.setAttribute('width', String(Math.round(size.width * scale)));
  picture.setAttribute('height', String(Math.round(size.height * scale)));
}

// Zooms by the factor about a point of the frame (its centre by default),
// which stays where it is.
function zoomBy(factor, at = { x: frame.clientWidth / 2, y: frame.clientHeight / 2 }) {
  const size = drawnSize();
  if (!size) return;
  const before = mapScale();
  zoom = Math.min(Math.max(zoom * factor, 1), Math.max(1, MOST / fitScale(size)));
  applyZoom();
  const ratio = mapScale() / before;
  frame.scrollLeft = (frame.scrollLeft + at.x) * ratio - at.x;
  frame.scrollTop = (frame.scrollTop + at.y) * ratio - at.y;
}

// A map larger than its frame is scrolled to the player's room.
function centreOnPlayer() {
  const here = picture.querySelector('.map-here rect');
  if (!here) return;
  const box = here.getBBox();
  const scale = mapScale();
  frame.scrollLeft = (box.x + box.width / 2) * scale - frame.clientWidth / 2;
  frame.scrollTop = (box.y + box.height / 2) * scale - frame.clientHeight / 2;
}

function fitAgain() {
  zoom = 1;
  applyZoom();
}

const KEYS = { '+': STEP, '=': STEP, '-': 1 / STEP, '−': 1 / STEP };

function keyDown(event) {
  if (event.ctrlKey || event.metaKey || event.altKey) return;
  if (KEYS[event.key]) zoomBy(KEYS[event.key]);
  else if (event.key === '0') fitAgain();
  else return;
  event.preventDefault();
}

// Dragging moves the map; two fingers pinch it.
const pointers = new Map();
let pinch = null;

function pointOf(event) {
  const box = frame.getBoundingClientRect();
  return { x: event.clientX - box.left, y: event.clientY - box.top };
}

function spread() {
  const [a, b] = [...pointers.values()];
  return { distance: Math.hypot(a.x - b.x, a.y - b.y), middle: { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 } };
}

function pointerDown(event) {
  if (event.pointerType === 'mouse' && event.button !== 0) return;
  frame.setPointerCapture(event.pointerId);
  pointers.set(event.pointerId, pointOf(event));
  pinch = pointers.size === 2 ? spread() : null;
}

function pointerMove(event) {
  const last = pointers.get(event.pointerId);
  if (!last) return;
  const now = pointOf(event);
  pointers.set(event.pointerId, now);
  if (pointers.size === 1) {
    frame.scrollLeft -= now.x - last.x;
    frame.scrollTop -= now.y - last.y;
  } else if (pinch && pointers.size === 2) {
    const next = spread();
    if (pinch.distance > 0) zoomBy(next.distance / pinch.distance, next.middle);
    frame.scrollLeft -= next.middle.x - pinch.middle.x;
    frame.scrollTop -= next.middle.y - pinch.middle.y;
    pinch = next;
  }
}

function pointerUp(event) {
  pointers.delete(event.pointerId);
  pinch = pointers.size === 2 ? spread() : null;
}

export function listenToMap() {
  wholeSwitch.addEventListener('click', () => {
    const whole = wholeSwitch.getAttribute('aria-pressed') !== 'true';
    wholeSwitch.setAttribute('aria-pressed', String(whole));
    showMap(currentGame(), { fit: true });
  });
  document.getElementById('map-zoom-in').addEventListener('click', () => zoomBy(STEP));
  document.getElementById('map-zoom-out').addEventListener('click', () => zoomBy(1 / STEP));
  document.getElementById('map-fit').addEventListener('click', fitAgain);
  frame.addEventListener('keydown', keyDown);
  frame.addEventListener('pointerdown', pointerDown);
  frame.addEventListener('pointermove', pointerMove);
  frame.addEventListener('pointerup', pointerUp);
  frame.addEventListener('pointercancel', pointerUp);
  // The panel's width changed (a turned phone, a larger text): fitted again.
  new ResizeObserver(() => {
    if (isOpen(panel) && zoom === 1) applyZoom();
  }).observe(frame);
}

export { panel as mapPanel };
