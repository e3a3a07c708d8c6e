// The game's transcript as a text file, for a bug report or to keep the
// game's story: what the game printed, each typed line after its prompt,
// as the console game's --transcript file has them.
import { page } from './dom.js';
import { download } from './files.js';
import { showBatch } from './transcript.js';

export const TRANSCRIPT_FILE = 'quillandrine-transcript.txt';

export function transcriptText() {
  // Text still waiting for the next frame goes in first.
  showBatch();
  return page.transcript.textContent;
}

export function listenToTranscriptFile() {
  document.getElementById('download-transcript').addEventListener('click', () => {
    download(TRANSCRIPT_FILE, new TextEncoder().encode(transcriptText()), 'text/plain;charset=utf-8');
  });
}
