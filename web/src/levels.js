// Which level the page plays: the shipped station, a level opened from disk,
// or one named in the address (?level=).
import { fileName } from './files.js';

// The level asked for in the address, once read.
let fromAddress = null;
export const requestedLevel = () => fromAddress;

export function levelLabel(level) {
  return level.source === 'shipped' ? 'the shipped station' : level.name;
}

// {level} or {error}.
export async function levelFromAddress(address) {
  let url;
  try {
    url = new URL(address, location.href);
  } catch (e) {
    return { error: `${address} is not an address` };
  }
  if (url.origin !== location.origin || location.protocol === 'file:') {
    return { error: `${address} is not on this site` };
  }
  try {
    const response = await fetch(url);
    if (!response.ok) return { error: `${address} could not be read (${response.status})` };
    const name = fileName(decodeURIComponent(url.pathname.split('/').pop()), 'level.xml');
    const text = new Uint8Array(await response.arrayBuffer());
    fromAddress = { source: 'url', name, url: url.href, text };
    return { level: fromAddress };
  } catch (e) {
    return { error: `${address} could not be read` };
  }
}
