// Asking before something that cannot be taken back (New game over a game in
// progress, Delete of a save): a modal dialog, No by default. Escape answers
// No. Focus goes back where it was, unless the caller moves it.
const dialog = document.getElementById('confirm');
const question = document.getElementById('confirm-question');
const yes = document.getElementById('confirm-yes');

export function confirmFirst(text, yesLabel) {
  const before = document.activeElement;
  question.textContent = text;
  yes.textContent = yesLabel;
  return new Promise((resolve) => {
    dialog.addEventListener('close', function closed() {
      dialog.removeEventListener('close', closed);
      const agreed = dialog.returnValue === 'yes';
      if (before && before.isConnected) before.focus();
      resolve(agreed);
    });
    dialog.returnValue = 'no';
    dialog.showModal();
    document.getElementById('confirm-no').focus();
  });
}
