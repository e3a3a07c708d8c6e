// A position as a link's fragment (#position=...): the game's answers in
// order, the saves its Loads read, and the level's address for a game of a
// level read with ?level=; as JSON, compressed (deflate-raw), in base64url.
// Reading one never trusts it: its size is bounded before and after it is
// unpacked, and every part of it is checked.
export const POSITION_MARK = '#position=';
// The longest link the page makes, and the longest fragment it reads.
export const LINK_LIMIT = 32000;
// The most a fragment may unpack to.
const UNPACKED_LIMIT = 1 << 20;
const FORMAT = 1;

function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

async function squeeze(bytes, stream) {
  const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
  const parts = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > UNPACKED_LIMIT) {
      reader.cancel().catch(() => {});
      throw new Error('too long');
    }
    parts.push(value);
  }
  const all = new Uint8Array(size);
  let at = 0;
  for (const part of parts) {
    all.set(part, at);
    at += part.length;
  }
  return all;
}

export const canShare = () => typeof CompressionStream === 'function' && typeof DecompressionStream === 'function';

// The fragment for a position: entries being the record's (record.js)
// without their checks and texts, files a Map of key to bytes.
export async function packPosition({ entries, files, level }) {
  const used = {};
  // What the game printed (an entry of nothing else) is not carried.
  const carried = entries.filter((entry) => Object.keys(entry).length > 0);
  const answers = carried.map((entry) => {
    if (typeof entry.line === 'string') return entry.line;
    if (typeof entry.open === 'string') return { open: entry.open };
    if (entry.undo === true) return { undo: true };
    if (entry.redo === true) return { redo: true };
    if (entry.load !== undefined) {
      used[entry.file] = toBase64Url(files.get(entry.file));
      return { load: entry.load, file: entry.file };
    }
    return entry.save !== undefined ? { save: entry.save, kept: entry.kept } : { drop: entry.drop };
  });
  const json = JSON.stringify({ format: FORMAT, level, answers, files: used });
  return POSITION_MARK + toBase64Url(await squeeze(new TextEncoder().encode(json), new CompressionStream('deflate-raw')));
}

const isText = (value) => typeof value === 'string';

// One answer of a link as a record's entry, or null when it is none.
function entryOf(answer, files) {
  if (isText(answer)) return { line: answer };
  if (!answer || typeof answer !== 'object' || Array.isArray(answer)) return null;
  const keys = Object.keys(answer).sort().join(',');
  if (keys === 'open' && isText(answer.open)) return { open: answer.open };
  if (keys === 'undo' && answer.undo === true) return { undo: true };
  if (keys === 'redo' && answer.redo === true) return { redo: true };
  if (keys === 'file,load' && isText(answer.load) && files.has(answer.file)) return { load: answer.load, file: answer.file };
  if (keys === 'kept,save' && isText(answer.save) && typeof answer.kept === 'boolean') return { save: answer.save, kept: answer.kept };
  if (keys === 'drop' && isText(answer.drop)) return { drop: answer.drop };
  return null;
}

// {entries, files, level} of a fragment, or {problem}: 'too long',
// 'damaged' or 'not for this game'.
export async function unpackPosition(fragment) {
  if (fragment.length > LINK_LIMIT) return { problem: 'too long' };
  let found;
  try {
    const bytes = await squeeze(fromBase64Url(fragment.slice(POSITION_MARK.length)), new DecompressionStream('deflate-raw'));
    found = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bytes));
  } catch (e) {
    return { problem: e.message === 'too long' ? 'too long' : 'damaged' };
  }
  if (!found || typeof found !== 'object' || found.format !== FORMAT) return { problem: 'not for this game' };
  const { level, answers } = found;
  if ((level !== null && !isText(level)) || !Array.isArray(answers) || !found.files || typeof found.files !== 'object') {
    return { problem: 'damaged' };
  }
  const files = new Map();
  try {
    for (const [key, text] of Object.entries(found.files)) files.set(key, fromBase64Url(text));
  } catch (e) {
    return { problem: 'damaged' };
  }
  const entries = answers.map((answer) => entryOf(answer, files));
  if (entries.includes(null)) return { problem: 'damaged' };
  return { entries, files, level };
}
