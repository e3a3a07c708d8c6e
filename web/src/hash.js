// A running fingerprint of a transcript, to check that a resumed game prints
// the same as the game it resumes: extended by each text, at its own cost.
export const newHash = () => ({ length: 0, hash: 0x811c9dc5 });

export function extendHash(state, text) {
  let hash = state.hash;
  for (let i = 0; i < text.length; i++) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  state.hash = hash;
  state.length += text.length;
}

export const hashOf = (state) => `${state.length}:${state.hash.toString(16)}`;
