// Open level… first says in one line what a level is and where to read how
// to write one, then opens the file picker on the player's word.
const dialog = document.getElementById('level-dialog');
let whenChosen = () => {};

export function openLevelAsked(open) {
  whenChosen = open;
  dialog.showModal();
  document.getElementById('choose-level').focus();
}

export function listenToLevelDialog() {
  // In the tap itself, so that the browser lets the page open its picker.
  document.getElementById('choose-level').addEventListener('click', () => whenChosen());
}
