// The newest answer stays in view: when the on-screen keyboard opens or
// closes (the visual viewport changes size) the page fits the part still
// visible, and the transcript keeps the newest answer in view (from its first
// line when it does not fit), unless the player scrolled up from it, also
// when a notice above it takes room from it.
import { page } from './dom.js';
import { newestAnswerTop, scrollToNewest } from './transcript.js';

let following = true;

export function keepNewestInView() {
  if (following) scrollToNewest();
}

function fitViewport() {
  const view = window.visualViewport;
  document.documentElement.style.setProperty('--view-height', `${Math.round(view.height)}px`);
  keepNewestInView();
}

export function listenToViewport() {
  page.transcript.addEventListener('scroll', () => {
    const transcript = page.transcript;
    const end = transcript.scrollHeight - transcript.clientHeight;
    following = transcript.scrollTop >= Math.min(end, newestAnswerTop()) - 24;
  });
  // The text's size or spacing changed, a panel opened or closed, or a notice
  // came or went above the transcript.
  if (typeof ResizeObserver === 'function') new ResizeObserver(keepNewestInView).observe(page.transcript);
  if (!window.visualViewport) return;
  window.visualViewport.addEventListener('resize', fitViewport);
  fitViewport();
}
