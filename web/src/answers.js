// The page's answers to the game's reads, the only shapes the engine takes
// (game/WebAnswers.js): a typed line, a line to complete, a save to download,
// a save to load named in the saves panel, the wish to take back the last
// line (undo) or to play again one taken back (redo), the end of input.
export const answer = {
  line: (text) => ({ kind: 'line', text }),
  complete: (text) => ({ kind: 'complete', text }),
  save: () => ({ kind: 'save' }),
  open: (name) => ({ kind: 'open', text: name }),
  undo: () => ({ kind: 'undo' }),
  redo: () => ({ kind: 'redo' }),
  end: () => ({ kind: 'end' }),
};

// Whether the answer needs the game at a command prompt.
export const wantsCommandPrompt = (one) => ['open', 'undo', 'redo'].includes(one.kind);
