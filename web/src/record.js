// The resume record: the level and every line typed in this game, so that a
// reload plays the game back to where it was.
import { hashText } from './transcript.js';

/* global QUILL_BUILD */
const BUILD = typeof QUILL_BUILD === 'string' ? QUILL_BUILD : 'unbuilt';
const RECORD_VERSION = 1;

export function makeRecord(current) {
  return {
    version: RECORD_VERSION,
    build: BUILD,
    level: current.level,
    lines: current.lines,
    check: hashText(current.output),
  };
}

// '' when the record can be played back, null when there is none, otherwise
// why not. wanted: the address of the level the page was asked to play.
export function usableRecord(record, wanted) {
  if (!record) return null;
  if (record.version !== RECORD_VERSION || record.build !== BUILD) {
    return 'it was made by another version of the game';
  }
  if (!record.level || !Array.isArray(record.lines) || typeof record.check !== 'string') {
    return 'its record is damaged';
  }
  if (wanted && (record.level.source !== 'url' || record.level.url !== wanted)) {
    return 'it played another level';
  }
  return '';
}
