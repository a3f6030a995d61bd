// The page's figures beside the native program's, in one run (benchmarks, not tests), the
// page's in each browser (Chromium, then Firefox ESR; BROWSERS picks), each line under its name:
//   - a whole-game replay on the headless rules, in play frames a second, beside
//     `crunchlet --timedemo` on the same script (goal: at least half);
//   - the real-time pace: play frames a second of a level played in real time (goal: within
//     1 % of 81.9 at speed 4);
//   - processor time in play: all of the browser's processes beside the native window under Xvfb,
//     both playing the same level in real time in 960 x 720;
//   - the transfer size: the site's files gzipped (goal: under 200 KB);
//   - navigation to the first picture, served gzipped: cold (a fresh profile each time, no
//     cache), and a second visit answered by the service worker's cache, each the median of
//     NAVIGATIONS (default 7);
//   - the length of a link that holds the whole demo game (goal: under 8 KB).
// With BASE_SITE (the site of an earlier build), its transfer size, cold navigation and
// whole-game replay stand beside the site's, measured in the same run.
// Run by `make web-bench`; SECONDS (default 20) is each real-time measure's length, REPLAYS
// (default 15) the whole games of each.
import { execFileSync, spawn } from 'node:child_process';
import { readFile, readdir } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { browserNames, launchBrowser, openPage, repoRoot, serveSite, siteDir } from './browser.mjs';

const nativeProgram = process.env.CRUNCHLET_BINARY || join(repoRoot, 'build/crunchlet');
const seconds = Number(process.env.SECONDS || 20);
const replays = Number(process.env.REPLAYS || 15);
const navigations = Number(process.env.NAVIGATIONS || 7);
const baseSite = process.env.BASE_SITE;
const wholeGame = join(repoRoot, 'demos/whole-game.keys');
const level = join(repoRoot, 'bench/bare_presenter/level-one.keys');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function waitFor(check) {
  while (!(await check())) await sleep(50);
}
const clockTicks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

// User and system ticks of a process and all its descendants.
async function treeTicks(pid) {
  let total = 0;
  let children = [];
  try {
    const stat = await readFile(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    total = Number(fields[11]) + Number(fields[12]);
    for (const task of await readdir(`/proc/${pid}/task`)) {
      children.push(...(await readFile(`/proc/${pid}/task/${task}/children`, 'utf8')).split(' ').filter(Boolean));
    }
  } catch {
    return 0;
  }
  for (const child of children) total += await treeTicks(Number(child));
  return total;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The time from the start of the navigation to the page's first drawing of the game's picture.
const watchFirstPicture = () => {
  const drawImage = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function draw(...args) {
    if (this.canvas.id === 'screen' && window.firstPictureAt === undefined) window.firstPictureAt = performance.now();
    return drawImage.apply(this, args);
  };
};
async function firstPictureMs(tab, navigate) {
  await tab.evaluateOnNewDocument(watchFirstPicture);
  await navigate();
  await waitFor(() => tab.evaluate(() => window.firstPictureAt !== undefined));
  return tab.evaluate(() => window.firstPictureAt);
}
async function coldNavigation(browser, url) {
  const times = [];
  for (let visit = 0; visit < navigations; visit++) {
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    times.push(await firstPictureMs(tab, () => tab.goto(url)));
    await context.close();
  }
  return median(times);
}
async function cachedNavigation(browser, url) {
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  await tab.goto(url);
  await waitFor(() => tab.evaluate(() => Boolean(navigator.serviceWorker && navigator.serviceWorker.controller)));
  const times = [];
  for (let visit = 0; visit < navigations; visit++) times.push(await firstPictureMs(tab, () => tab.reload()));
  await context.close();
  return median(times);
}
async function transfer(dir) {
  const files = (await readdir(dir)).filter((name) => /\.(wasm|js|html|css|png|webmanifest)$/.test(name));
  let raw = 0;
  let gzipped = 0;
  for (const name of files) {
    const bytes = await readFile(join(dir, name));
    raw += bytes.length;
    gzipped += gzipSync(bytes, { level: 9 }).length;
  }
  return `${files.length} files, ${(raw / 1024).toFixed(0)} KB, ${(gzipped / 1024).toFixed(0)} KB gzipped`;
}

// The page's figures in the browser `name`, each line under its name.
async function pageFigures(name, site, lines) {
  const opened = await launchBrowser(name);
  try {
    const gzipSite = await serveSite({ gzip: true });
    const gzipBase = baseSite ? await serveSite({ dir: baseSite, gzip: true }) : null;
    const cold = await coldNavigation(opened.browser, gzipSite.url);
    const baseCold = gzipBase ? await coldNavigation(opened.browser, gzipBase.url) : null;
    const cached = await cachedNavigation(opened.browser, gzipSite.url);
    lines.push(`${name}: navigation to the first picture, gzip served, median of ${navigations}: cold ${cold.toFixed(0)} ms` +
      `${baseCold === null ? '' : ` (the earlier site ${baseCold.toFixed(0)} ms)`}; a second visit from the service ` +
      `worker's cache ${cached.toFixed(0)} ms`);
    gzipSite.close();
    gzipBase?.close();

    const page = await openPage(opened.browser, site.url);
    await page.setViewport({ width: 960, height: 720 + 70 });

    // Whole games, alternating, after one in the page to warm its compiler up; the best of each,
    // the figure least disturbed by the rest of a shared machine.
    const script = await readFile(wholeGame, 'utf8');
    const replayInPage = () => page.evaluate(async (text) => {
      const started = performance.now();
      const result = await window.crunchlet.replay(text, 'whole-game.keys');
      return { frames: result.playFrames, status: result.status, ms: performance.now() - started };
    }, script);
    await replayInPage();
    const baseServer = baseSite ? await serveSite({ dir: baseSite }) : null;
    const basePage = baseServer ? await openPage(opened.browser, baseServer.url) : null;
    const replayInBase = () => basePage.evaluate(async (text) => {
      const started = performance.now();
      const result = await window.crunchlet.replay(text, 'whole-game.keys');
      return { frames: result.playFrames, ms: performance.now() - started };
    }, script);
    if (basePage) await replayInBase();
    const baseRates = [];
    const pageRates = [];
    const nativeRates = [];
    for (let run = 0; run < replays; run++) {
      const timed = await replayInPage();
      if (timed.status !== 0) throw new Error('the whole game did not replay');
      pageRates.push(timed.frames / (timed.ms / 1000));
      const line = execFileSync(nativeProgram, ['--timedemo', wholeGame], { encoding: 'utf8' });
      nativeRates.push(Number(/([\d.]+) play frames\/s/.exec(line)[1]));
      if (basePage) {
        const timedBase = await replayInBase();
        baseRates.push(timedBase.frames / (timedBase.ms / 1000));
      }
    }
    const best = (rates) => Math.max(...rates);
    lines.push(`${name}: whole-game replay, best of ${replays}: page ${best(pageRates).toFixed(0)} play frames/s, native headless ` +
      `${best(nativeRates).toFixed(0)}: ${(best(pageRates) / best(nativeRates)).toFixed(2)} of native (goal >= 0.5); ` +
      `medians ${median(pageRates).toFixed(0)} and ${median(nativeRates).toFixed(0)}` +
      (basePage ? `; the earlier site ${best(baseRates).toFixed(0)} (${(best(baseRates) / best(nativeRates)).toFixed(2)} of native)` : ''));
    await basePage?.close();
    baseServer?.close();
    const link = await page.evaluate((text) => window.crunchlet.linkOf(text), script);
    lines.push(`${name}: the whole demo game as a link: ${link.length} characters (${script.length} bytes of script; goal < 8 KB)`);

    // A level in real time: its pace, and the processor time of all of the browser meanwhile.
    await page.evaluate(async (text) => window.crunchlet.playScript(text, 'level-one.keys'),
      await readFile(level, 'utf8'));
    await page.mouse.click(480, 400);  // the gesture that starts the sound
    // Past the menu, the title and the ready pause, into play.
    await waitFor(async () => (await page.evaluate(() => window.crunchlet.state())).playFrames > 0);
    await sleep(1000);
    const browserPid = opened.browser.process().pid;
    const before = await page.evaluate(() => ({ ...window.crunchlet.state(), wall: performance.now() }));
    const ticksBefore = await treeTicks(browserPid);
    await sleep(seconds * 1000);
    const ticksAfter = await treeTicks(browserPid);
    const after = await page.evaluate(() => ({ ...window.crunchlet.state(), wall: performance.now() }));
    const pace = (after.playFrames - before.playFrames) / ((after.wall - before.wall) / 1000);
    const gamePace = (after.playFrames - before.playFrames) / ((after.clock - before.clock) / 1000);
    const pageCpu = (100 * (ticksAfter - ticksBefore)) / clockTicks / seconds;
    // The same stretch of reads on the headless rules, whose virtual clock is the pace the
    // game's own timing gives.
    const levelText = await readFile(level, 'utf8');
    const upTo = (read) => `${levelText.split('\n').filter((line) => !(Number.parseInt(line, 10) >= read)).join('\n')}\n${read} end\n`;
    const headless = [];
    for (const read of [before.keyboardReads, after.keyboardReads]) {
      headless.push(await page.evaluate((text) => window.crunchlet.replay(text, 'level-one.keys'), upTo(read)));
    }
    const headlessPace = (headless[1].playFrames - headless[0].playFrames) / ((headless[1].clock - headless[0].clock) / 1000);
    lines.push(`${name}: real-time pace, reads ${before.keyboardReads}-${after.keyboardReads} of a level at speed 4: page ` +
      `${pace.toFixed(2)} play frames/s (${gamePace.toFixed(2)} a second of its machine's clock; ` +
      `${(100 * (pace / 81.9 - 1)).toFixed(2)} % from 81.9); the same reads on the headless clock ${headlessPace.toFixed(2)}`);
    lines.push(`${name}: processor in play: page (all of the browser's processes) ${pageCpu.toFixed(1)} % of a core`);
  } finally {
    await opened.close();
  }
}

// The native window on a virtual display, playing the same level; its processor time.
async function nativeWindowCpu() {
  const native = spawn('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', nativeProgram, '--script', level],
    { env: { ...process.env, SDL_AUDIODRIVER: 'dummy', XDG_CONFIG_HOME: '/tmp/crunchlet-bench-config' }, stdio: 'ignore', detached: true });
  await sleep(3000);
  const nativeBefore = await treeTicks(native.pid);
  await sleep(seconds * 1000);
  const nativeAfter = await treeTicks(native.pid);
  process.kill(-native.pid);
  return (100 * (nativeAfter - nativeBefore)) / clockTicks / seconds;
}

const site = await serveSite();
const lines = [];
try {
  for (const name of browserNames) await pageFigures(name, site, lines);
  lines.push(`processor in play: native window (with Xvfb) ${(await nativeWindowCpu()).toFixed(1)} % of a core`);
} finally {
  site.close();
}

lines.push(`transfer: ${await transfer(siteDir)} (goal < 200 KB)` +
  (baseSite ? `; the earlier site ${await transfer(baseSite)}` : ''));
console.log(lines.join('\n'));
