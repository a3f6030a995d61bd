// Writes the page's icons, the game's own drawn by its code (crunchlet-icons.js, built for
// node), as PNG files: node cmake/web_icons.mjs ICONS_JS OUT_DIR SIZE...
import { createRequire } from 'node:module';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync, crc32 } from 'node:zlib';

const [iconsScript, outDir, ...sizes] = process.argv.slice(2);
const createIcons = createRequire(import.meta.url)(iconsScript);

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

function png(rgba, size) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8 bits, RGBA, no interlace
  const rows = Buffer.alloc(size * (4 * size + 1));
  for (let y = 0; y < size; y++) rows.set(rgba.subarray(4 * size * y, 4 * size * (y + 1)), y * (4 * size + 1) + 1);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const icons = await createIcons();
for (const size of sizes.map(Number)) {
  const at = icons._crunchlet_icon(size);
  writeFileSync(join(outDir, `icon-${size}.png`), png(icons.HEAPU8.subarray(at, at + 4 * size * size), size));
  icons._free(at);
}
