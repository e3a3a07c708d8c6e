// The reading settings: text size, colours, line spacing, motion, and the
// status line in the text. Each is a data attribute of the page's root that
// style.css reads, absent while it is the default (the colours and the
// motion then follow the system's). They are kept in this browser's
// localStorage, and the script in index.html's head puts them on the page
// before it is first drawn.
const KEY = 'quillandrine.settings';
const DEFAULTS = { size: 'normal', theme: 'system', spacing: 'normal', motion: 'system', statusLine: 'shown' };
const root = document.documentElement;
const panel = document.getElementById('settings');

function kept() {
  try {
    const value = JSON.parse(localStorage.getItem(KEY) || '{}');
    return value && typeof value === 'object' ? value : {};
  } catch (e) {
    return {};
  }
}

const chosen = (name) => root.dataset[name] || DEFAULTS[name];

function apply(name, value) {
  if (value === DEFAULTS[name]) delete root.dataset[name];
  else root.dataset[name] = value;
}

function keep(name, value) {
  const all = kept();
  if (value === DEFAULTS[name]) delete all[name];
  else all[name] = value;
  try {
    localStorage.setItem(KEY, JSON.stringify(all));
  } catch (e) {
    // not kept: the setting holds for this visit
  }
}

function showChoices() {
  for (const group of panel.querySelectorAll('[data-setting]')) {
    for (const button of group.querySelectorAll('button')) {
      button.setAttribute('aria-pressed', String(button.dataset.value === chosen(group.dataset.setting)));
    }
  }
}

function choose(event) {
  const button = event.target.closest('[data-setting] button');
  if (!button) return;
  const name = button.closest('[data-setting]').dataset.setting;
  apply(name, button.dataset.value);
  keep(name, button.dataset.value);
  showChoices();
}

// Another tab changed them: this one follows.
function follow(event) {
  if (event.key !== KEY) return;
  const all = kept();
  for (const name of Object.keys(DEFAULTS)) apply(name, typeof all[name] === 'string' ? all[name] : DEFAULTS[name]);
  showChoices();
}

export function listenToSettings() {
  panel.addEventListener('click', choose);
  window.addEventListener('storage', follow);
  showChoices();
}

export { panel as settingsPanel };
