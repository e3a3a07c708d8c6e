// The newest text stays in view: when the on-screen keyboard opens or closes
// (the visual viewport changes size) the page fits the part still visible,
// and the transcript is kept scrolled to its end unless the player scrolled up,
// also when a notice above it takes room from it.
import { page } from './dom.js';

let following = true;

export function keepNewestInView() {
  if (following) page.transcript.scrollTop = page.transcript.scrollHeight;
}

function fitViewport() {
  const view = window.visualViewport;
  document.documentElement.style.setProperty('--view-height', `${Math.round(view.height)}px`);
  keepNewestInView();
}

export function listenToViewport() {
  page.transcript.addEventListener('scroll', () => {
    const transcript = page.transcript;
    following = transcript.scrollTop + transcript.clientHeight >= transcript.scrollHeight - 24;
  });
  // A notice that comes or goes above the transcript changes its height too.
  if (typeof ResizeObserver === 'function') new ResizeObserver(keepNewestInView).observe(page.transcript);
  if (!window.visualViewport) return;
  window.visualViewport.addEventListener('resize', fitViewport);
  fitViewport();
}
