// The status bar is announced only when what it says changes, not each time
// the page writes it (after every answer).
const status = document.getElementById('status-text');
const said = document.getElementById('status-said');

export function listenToStatus() {
  let last = status.textContent;
  new MutationObserver(() => {
    const text = status.textContent;
    if (text === last) return;
    last = text;
    said.textContent = text;
  }).observe(status, { childList: true, characterData: true, subtree: true });
}
