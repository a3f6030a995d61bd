// The page served from build-web/site and opened in Debian's Chromium or Firefox ESR, for the
// page tests and benchmarks. Nothing here downloads a browser.
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

export const repoRoot = new URL('../..', import.meta.url).pathname;
export const siteDir = process.env.CRUNCHLET_SITE || join(repoRoot, 'build-web/site');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json' };

// A static server as plain as any: no special headers; with `gzip`, it sends its files
// compressed to a browser that takes them, as most servers do.
export async function serveSite({ dir = siteDir, gzip = false } = {}) {
  // Compressed once, as a server that keeps its files compressed sends them.
  const compressed = new Map();
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(dir, path.endsWith('/') ? `${path}index.html` : path);
    try {
      let body = await readFile(file);
      const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream' };
      if (gzip && /gzip/.test(request.headers['accept-encoding'] || '')) {
        if (!compressed.has(file)) compressed.set(file, gzipSync(body, { level: 9 }));
        body = compressed.get(file);
        headers['Content-Encoding'] = 'gzip';
      }
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// The browsers the page is tested in, by the names BROWSERS (separated by ':') may give.
export const browserNames = (process.env.BROWSERS || 'chromium:firefox').split(':');

// Debian's Chromium headless in a profile of its own; as root it cannot sandbox itself.
function chromiumOptions(profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return { browser: 'chrome', executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args };
}

// Debian's Firefox ESR headless, driven over WebDriver BiDi, in a fresh profile whose home is
// its own too: never the user's. WebDriver BiDi cannot make a touch screen of one page in it,
// so with `touch` the whole browser has one.
function firefoxOptions(profile, { touch }) {
  const touchScreen = touch ? { 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1,
    'dom.w3c_touch_events.enabled': 1 } : {};
  return {
    browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    env: { ...process.env, HOME: profile },
    extraPrefsFirefox: {
      // A machine with no sound device still runs its audio clock, on cubeb's stand-in output.
      'media.cubeb.force_mock_context': true,
      'media.autoplay.default': 0, 'media.autoplay.blocking_policy': 0,
      'full-screen-api.allow-trusted-requests-only': false,
      'app.update.enabled': false, 'browser.shell.checkDefaultBrowser': false, ...touchScreen,
    },
  };
}

// `name` ('chromium' or 'firefox') headless in a temporary profile, removed on close; with
// `touch`, one whose pages can be given a touch screen (page.emulate with hasTouch).
export async function launchBrowser(name = 'chromium', { touch = false } = {}) {
  const options = { chromium: chromiumOptions, firefox: firefoxOptions }[name];
  if (!options) throw new Error(`no browser called ${name}: chromium or firefox`);
  const profile = await mkdtemp(join(tmpdir(), `crunchlet-${name}-`));
  const browser = await puppeteer.launch({ ...options(profile, { touch }), headless: true, userDataDir: profile });
  return {
    name,
    browser,
    async close() {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// A new tab with the page, once the game has started; the page's errors fail loudly.
export async function openPage(browser, url, viewport = { width: 1024, height: 800 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.goto(url);
  await page.evaluate(() => window.crunchlet.started);
  return page;
}
