// The game of this tab: one instance of the engine and what the page keeps
// of it. Every field is declared here, and the game is sealed: the modules
// it is passed to change these fields, and add none.
import { newHash } from './hash.js';

let game = null;

export const currentGame = () => game;
export const isLive = (current) => game === current && !current.abandoned;

// level: {source: 'shipped', station} (none: the first station) or {source: 'file' | 'url', name, url, text}.
export function newGameState(id, level, record) {
  return Object.seal({
    id,
    level,
    // The writer of the game's record (record.js).
    record,
    // The record being played back (replay.js), or null.
    replay: null,
    // What the game printed while played back, in runs of one kind: [{text, kind}].
    held: [],
    // The running fingerprint of the transcript (hash.js), and the text
    // shown since the record last kept it.
    hash: newHash(),
    shown: '',
    // Answers that wait for the game's next read (typing.js).
    queue: [],
    // The read the game waits on: {prompt, command, resolve}, or null.
    read: null,
    // The answer the game took last, until it echoes it.
    taken: null,
    started: false,
    ended: false,
    abandoned: false,
    storyEnded: false,
    // A save for the player to download is being made.
    downloading: false,
    // The last status and room the engine reported, for the end of a replay.
    status: null,
    room: null,
    // The engine's module (quill.js), once created.
    module: null,
  });
}

// Makes current the game of this tab; the one before is abandoned.
export function makeCurrent(current) {
  if (game) game.abandoned = true;
  game = current;
}
