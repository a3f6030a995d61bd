// A game as a link: the key script, deflated by the browser's CompressionStream and written in
// base64url after #keys= in the page's address. The link holds nothing else.
const prefix = '#keys=';

async function through(bytes, transform) {
  const stream = new Blob([bytes]).stream().pipeThrough(transform);
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

function base64url(bytes) {
  let text = '';
  for (let at = 0; at < bytes.length; at += 0x8000) text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function bytesOf(base64) {
  if (!/^[A-Za-z0-9_-]*$/.test(base64)) throw new Error('letters a link never has');
  const text = atob(base64.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(text, (letter) => letter.charCodeAt(0));
}

// The page's address with the script `text` in it.
export async function linkOf(text) {
  const packed = await through(new TextEncoder().encode(text), new CompressionStream('deflate-raw'));
  return `${location.origin}${location.pathname}${prefix}${base64url(packed)}`;
}

// Whether the address `hash` carries a script.
export function hasScript(hash) { return hash.startsWith(prefix); }

// The script in `hash`, of at most `mostBytes`; throws, saying why, when it is not one.
export async function scriptOf(hash, mostBytes) {
  if (typeof DecompressionStream !== 'function') {
    throw new Error('This browser cannot open a shared link: it lacks DecompressionStream. Open the link in another browser, or play on.');
  }
  let bytes;
  try {
    bytes = await through(bytesOf(hash.slice(prefix.length)), new DecompressionStream('deflate-raw'));
  } catch (error) {
    throw new Error('This link\'s key script cannot be read: the link was cut short or changed on its way. Ask for it again, or play on.');
  }
  if (bytes.length > mostBytes) throw new Error(`This link's key script is larger than ${mostBytes >> 20} MiB, more than a key script can be.`);
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    throw new Error('This link\'s key script is not text: the link was changed on its way. Ask for it again, or play on.');
  }
}
