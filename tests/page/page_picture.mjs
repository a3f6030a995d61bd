// The README's picture of the page: a committed replay played in real time, caught in play.
//   node page_picture.mjs OUT.png
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { launchBrowser, openPage, repoRoot, serveSite } from './browser.mjs';

const site = await serveSite();
const chromium = await launchBrowser();
try {
  const page = await openPage(chromium.browser, site.url);
  await page.setViewport({ width: 800, height: 660 });
  const script = await readFile(join(repoRoot, 'demos/whole-game.keys'), 'utf8');
  await page.evaluate((text) => window.crunchlet.playScript(text, 'whole-game.keys'), script);
  await new Promise((resolve) => setTimeout(resolve, Number(process.env.AFTER_MS || 9000)));
  await page.evaluate(() => { document.getElementById('message').hidden = true; });
  await page.screenshot({ path: process.argv[2] || 'page.png' });
} finally {
  await chromium.close();
  site.close();
}
