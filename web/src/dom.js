// The page's elements, and the marks that scripts driving the page read.
export const page = {
  transcript: document.getElementById('transcript'),
  status: document.getElementById('status-text'),
  notice: document.getElementById('notice'),
  siteNotice: document.getElementById('site-notice'),
  form: document.getElementById('command-form'),
  input: document.getElementById('command'),
  prompt: document.getElementById('prompt'),
  completions: document.getElementById('completions'),
  over: document.getElementById('over'),
  refused: document.getElementById('refused'),
  loading: document.getElementById('loading'),
  recordRefused: document.getElementById('record-refused'),
  saves: document.getElementById('saves'),
  saveList: document.getElementById('save-list'),
  savesEmpty: document.getElementById('saves-empty'),
  toggleSaves: document.getElementById('toggle-saves'),
  levelFile: document.getElementById('level-file'),
  saveFile: document.getElementById('save-file'),
  suggestions: document.getElementById('suggestions'),
  suggestionsSaid: document.getElementById('suggestions-said'),
};

// What the game is doing, for scripts that drive the page (the tests):
// starting, reading (with a count of reads), busy, over or refused.
let reads = 0;

export function setState(state) {
  document.body.dataset.state = state;
  document.body.dataset.reads = String(reads);
}

export function countRead() {
  reads += 1;
}

export function setNotice(text) {
  page.notice.textContent = text;
}

// What the page says about itself rather than the game: a new version in
// use, the browser's storage refused or cleared, a link to a position.
export function siteNotice(text) {
  page.siteNotice.textContent = text;
}
