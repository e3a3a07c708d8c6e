// Questions the page asks the engine between two of the game's reads (the
// game waits for a line then, so nothing runs in it): the engine's
// quill_* functions of game/WebQueries.cpp and game/WebMap.cpp, each
// answering JSON. Null when the game cannot be asked.

export function askGame(current, name, text = '') {
  if (!current || !current.started || !current.read || current.ended || current.replay) return null;
  const module = current.module;
  const query = module[`_${name}`];
  if (typeof query !== 'function') return null;
  const size = module.lengthBytesUTF8(text) + 1;
  const at = module._malloc(size);
  try {
    module.stringToUTF8(text, at, size);
    return JSON.parse(module.UTF8ToString(query(at)));
  } catch (e) {
    return null;
  } finally {
    module._free(at);
  }
}
