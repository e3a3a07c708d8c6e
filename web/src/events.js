// What the engine reports about the game in this tab, for the parts of the
// page that follow it: 'status' (health, weapon), 'room' (name),
// 'story-end', 'game-end' (exit status), 'game-start' (level), 'line-typed'
// (a line the game took, not played back); and about the saves: 'save-kept'
// (name), 'saves-listed' (how many).
const handlers = new Map();

export function on(kind, handler) {
  if (!handlers.has(kind)) handlers.set(kind, []);
  handlers.get(kind).push(handler);
}

export function emit(kind, ...values) {
  for (const handler of handlers.get(kind) || []) handler(...values);
}
