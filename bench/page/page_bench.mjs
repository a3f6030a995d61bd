// The page's figures beside the window's, in one run (benchmarks, not tests). The page's in each
// browser (Chromium, then Firefox ESR; BROWSERS picks), at 1280 x 900, each line under its name:
//   - an arrow's answer: Left at the start of a speed-4 level, pressed at a random moment once
//     the player's square has held still for 400 ms, to the first picture handed to the canvas
//     in which it changed (the square and the wait of the window's latency probe), PRESSES
//     (default 30) fresh levels: median and 95th percentile (goal: <= 22 / 30 ms);
//   - processor time in play: every process of the browser while the level bot's script steers
//     a level, beside a second browser showing the bare page (bare_page.html), both over the
//     same CPU_SECONDS (default 10), CPU_RUNS times (default 3): the median ratio (goal <= 1.2);
//     and the pace of play meanwhile (goal: within 1 % of 81.9 play frames a second);
//   - navigation to the first picture, served gzipped: cold (a fresh profile each time, no
//     cache; goal < 700 ms), and a second visit answered by the service worker's cache, each
//     the median of NAVIGATIONS (default 7);
//   - a whole-game replay on the headless rules, in play frames a second, beside
//     `crunchlet --timedemo` on the same script (goal: at least half), the best of REPLAYS
//     (default 15);
//   - the length of a link that holds the whole demo game (goal: under 8 KB);
//   - the transfer size: the site's files gzipped (goal: under 200 KB).
// With BASE_SITE (the site of an earlier build), its figures stand beside the site's, measured
// in the same run, turn about. Then the window's latency and processor time from the same run,
// by bench/figures.sh on the build in CRUNCHLET_BUILD (default build/), and the arrow's answer
// and the processor time of both side by side. Run by `make web-bench`.
import { execFileSync, spawnSync } from 'node:child_process';
import { readFile, readdir } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { browserNames, launchBrowser, openPage, repoRoot, serveSite, siteDir } from '../../tests/page/browser.mjs';

const buildDir = process.env.CRUNCHLET_BUILD || join(repoRoot, 'build');
const nativeProgram = join(buildDir, 'crunchlet');
const presses = Number(process.env.PRESSES || 30);
const cpuSeconds = Number(process.env.CPU_SECONDS || 10);
const cpuRuns = Number(process.env.CPU_RUNS || 3);
const replays = Number(process.env.REPLAYS || 15);
const navigations = Number(process.env.NAVIGATIONS || 7);
const baseSite = process.env.BASE_SITE;
const viewport = { width: 1280, height: 900 };
const wholeGame = join(repoRoot, 'demos/whole-game.keys');
const level = join(repoRoot, 'bench/bare_presenter/level-one.keys');
// Speed 4, the title and the ready pause; then the script has run out and the keys are ours.
const levelStart = '1 key 4\n2 key Space\n3 key Space\n';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function waitFor(check, ms = 20000) {
  const until = Date.now() + ms;
  while (!(await check())) {
    if (Date.now() > until) return false;
    await sleep(20);
  }
  return true;
}
const clockTicks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
const state = (tab) => tab.evaluate(() => window.crunchlet.state());

// User and system ticks of a process and all its descendants.
async function treeTicks(pid) {
  let total = 0;
  const children = [];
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
// As the window's latency probe takes it: the smallest value with at least `share` of them at
// or below it.
function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length, Math.max(1, Math.ceil(share * sorted.length))) - 1];
}

// In the page, before its own code: every drawing on the game's canvas is looked at where the
// player stands at a level's start (the window's latency probe's square, on the picture placed
// at 4:3 in the middle of the canvas), the time of its last change kept, and the time from an
// ArrowLeft's keydown to the first drawing that changed it.
const watchThePlayer = () => {
  const probe = { square: null, lastChange: 0, pressedAt: null, answers: [] };
  window.playerProbe = probe;
  const squareOf = (canvas) => {
    const shownWidth = Math.min(canvas.width, Math.floor((canvas.height * 4) / 3));
    const shownHeight = Math.floor((shownWidth * 3) / 4);
    const left = Math.floor((canvas.width - shownWidth) / 2);
    const top = Math.floor((canvas.height - shownHeight) / 2);
    const xOf = (x) => left + Math.floor((x * shownWidth) / 320);
    const yOf = (y) => top + Math.floor((y * shownHeight) / 200);
    const [playerX, playerY, reach] = [95, 105, 8];
    const x = xOf(playerX - reach);
    const y = yOf(playerY - reach);
    return [x, y, xOf(playerX + reach + 1) - x, yOf(playerY + reach + 1) - y];
  };
  const drawImage = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function draw(...args) {
    const drawn = drawImage.apply(this, args);
    if (this.canvas.id !== 'screen') return drawn;
    const now = performance.now();
    const square = this.getImageData(...squareOf(this.canvas)).data;
    if (probe.square && square.every((value, at) => value === probe.square[at])) return drawn;
    probe.square = square;
    probe.lastChange = now;
    if (probe.pressedAt !== null) {
      probe.answers.push(now - probe.pressedAt);
      probe.pressedAt = null;
    }
    return drawn;
  };
  window.addEventListener('keydown', (event) => {
    if (event.key === 'ArrowLeft') probe.pressedAt = event.timeStamp;
  }, true);
};

// A tab of `browser` at 1280 x 900 on `url`, watched by `watch` from before the page's code.
async function tabAt(browser, url, watch) {
  const tab = await browser.newPage();
  await tab.setViewport(viewport);
  if (watch) await tab.evaluateOnNewDocument(watch);
  tab.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await tab.goto(url);
  return tab;
}

// Plays to a level's start and waits, as the window's probe does, for the player's square to
// hold still for 400 ms and then for a random while of up to 100 ms more; presses Left. The ms
// to the answer, or null when the square never held still or no answer came within a second.
async function oneAnswer(tab) {
  await tab.evaluate((text) => window.crunchlet.playScript(text, 'level-start.keys'), levelStart);
  await waitFor(async () => {
    const now = await state(tab);
    return !now.replaying && now.playFrames > 0;
  });
  for (;;) {
    if (!(await waitFor(() => tab.evaluate(() => performance.now() - window.playerProbe.lastChange >= 400)))) return null;
    const still = await tab.evaluate(() => window.playerProbe.lastChange);
    await sleep(Math.random() * 100);
    if (await tab.evaluate((at) => window.playerProbe.lastChange === at, still)) break;
  }
  const before = await tab.evaluate(() => window.playerProbe.answers.length);
  await tab.keyboard.down('ArrowLeft');
  const answered = await waitFor(() => tab.evaluate((count) => window.playerProbe.answers.length > count, before), 1000);
  await tab.keyboard.up('ArrowLeft');
  return answered ? tab.evaluate(() => window.playerProbe.answers.at(-1)) : null;
}

// The arrow's answer at each site in turn, each in a browser of its own, `presses` times: each
// site's times.
async function answerTimes(name, urls) {
  const browsers = [];
  const tabs = [];
  try {
    for (const url of urls) {
      const opened = await launchBrowser(name);
      browsers.push(opened);
      const tab = await tabAt(opened.browser, url, watchThePlayer);
      await tab.evaluate(() => window.crunchlet.started);
      tabs.push(tab);
    }
    const times = urls.map(() => []);
    for (let press = 0; press < presses; press++) {
      for (const [at, tab] of tabs.entries()) times[at].push(await oneAnswer(tab));
    }
    return times;
  } finally {
    for (const opened of browsers) await opened.close();
  }
}
function answerLine(times) {
  const answered = times.filter((ms) => ms !== null);
  if (!answered.length) return 'no answer';
  return `median ${percentile(answered, 0.5).toFixed(1)} ms, p95 ${percentile(answered, 0.95).toFixed(1)} ms` +
    (answered.length < times.length ? ` (${times.length - answered.length} without a change)` : '');
}

// The processor time of every process of `game`'s browser while the level bot's script steers a
// level at `url`, and of `bare`'s beside it over the same seconds: percentages of a core, and
// the pace of play meanwhile against the headless clock over the same reads.
async function cpuBesideTheBare(game, bare, url, levelText) {
  const tab = await tabAt(game.browser, url);
  try {
    await tab.evaluate(() => window.crunchlet.started);
    await tab.evaluate((text) => window.crunchlet.playScript(text, 'level-one.keys'), levelText);
    await tab.mouse.click(viewport.width / 2, viewport.height / 2);  // the gesture that starts the sound
    // Past the menu, the title and the ready pause, into play.
    await waitFor(async () => (await state(tab)).playFrames > 0);
    await sleep(1000);
    const before = await tab.evaluate(() => ({ ...window.crunchlet.state(), wall: performance.now() }));
    const gameBefore = await treeTicks(game.browser.process().pid);
    const bareBefore = await treeTicks(bare.browser.process().pid);
    await sleep(cpuSeconds * 1000);
    const gameAfter = await treeTicks(game.browser.process().pid);
    const bareAfter = await treeTicks(bare.browser.process().pid);
    const after = await tab.evaluate(() => ({ ...window.crunchlet.state(), wall: performance.now() }));
    // The same stretch of reads on the headless rules, whose virtual clock is the pace the
    // game's own timing gives.
    const upTo = (read) => `${levelText.split('\n').filter((line) => !(Number.parseInt(line, 10) >= read)).join('\n')}\n${read} end\n`;
    const headless = [];
    for (const read of [before.keyboardReads, after.keyboardReads]) {
      headless.push(await tab.evaluate((text) => window.crunchlet.replay(text, 'level-one.keys'), upTo(read)));
    }
    const share = (ticks) => (100 * ticks) / clockTicks / cpuSeconds;
    return {
      page: share(gameAfter - gameBefore),
      bare: share(bareAfter - bareBefore),
      frames: after.playFrames - before.playFrames,
      wallSeconds: (after.wall - before.wall) / 1000,
      headlessFrames: headless[1].playFrames - headless[0].playFrames,
      headlessSeconds: (headless[1].clock - headless[0].clock) / 1000,
    };
  } finally {
    await tab.close();
  }
}
async function cpuFigures(name, urls, bareUrl) {
  const levelText = await readFile(level, 'utf8');
  const games = await Promise.all(urls.map(() => launchBrowser(name)));
  const bare = await launchBrowser(name);
  const bareTab = await tabAt(bare.browser, bareUrl);
  try {
    const runs = urls.map(() => []);
    for (let run = 0; run < cpuRuns; run++) {
      for (const [at, url] of urls.entries()) runs[at].push(await cpuBesideTheBare(games[at], bare, url, levelText));
    }
    return runs.map((measured) => {
      const sum = (key) => measured.reduce((total, one) => total + one[key], 0);
      return {
        ratio: median(measured.map((one) => one.page / one.bare)),
        page: median(measured.map((one) => one.page)),
        bare: median(measured.map((one) => one.bare)),
        pace: sum('frames') / sum('wallSeconds'),
        headlessPace: sum('headlessFrames') / sum('headlessSeconds'),
      };
    });
  } finally {
    await bareTab.close();
    await bare.close();
    for (const game of games) await game.close();
  }
}
const cpuLine = (cpu) => `${cpu.page.toFixed(1)} % of a core, ${cpu.ratio.toFixed(2)} x the bare page (${cpu.bare.toFixed(1)} %)`;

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
    await tab.setViewport(viewport);
    times.push(await firstPictureMs(tab, () => tab.goto(url)));
    await context.close();
  }
  return median(times);
}
async function cachedNavigation(browser, url) {
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  await tab.setViewport(viewport);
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

// Whole games on the headless rules in the page, after one to warm its compiler up, beside the
// native program's; the best of each, the figure least disturbed by the rest of a shared machine.
async function replayLine(browser, urls) {
  const script = await readFile(wholeGame, 'utf8');
  const tabs = [];
  for (const url of urls) tabs.push(await openPage(browser, url, viewport));
  const replayIn = (tab) => tab.evaluate(async (text) => {
    const started = performance.now();
    const result = await window.crunchlet.replay(text, 'whole-game.keys');
    return { frames: result.playFrames, status: result.status, ms: performance.now() - started };
  }, script);
  for (const tab of tabs) await replayIn(tab);
  const rates = urls.map(() => []);
  const nativeRates = [];
  for (let run = 0; run < replays; run++) {
    for (const [at, tab] of tabs.entries()) {
      const timed = await replayIn(tab);
      if (timed.status !== 0) throw new Error('the whole game did not replay');
      rates[at].push(timed.frames / (timed.ms / 1000));
    }
    const line = execFileSync(nativeProgram, ['--timedemo', wholeGame], { encoding: 'utf8' });
    nativeRates.push(Number(/([\d.]+) play frames\/s/.exec(line)[1]));
  }
  const link = await tabs[0].evaluate((text) => window.crunchlet.linkOf(text), script);
  for (const tab of tabs) await tab.close();
  const best = (values) => Math.max(...values);
  const native = best(nativeRates);
  return {
    replay: `page ${best(rates[0]).toFixed(0)} play frames/s, native headless ${native.toFixed(0)}: ` +
      `${(best(rates[0]) / native).toFixed(2)} of native (goal >= 0.5); medians ${median(rates[0]).toFixed(0)} and ` +
      `${median(nativeRates).toFixed(0)}` +
      (rates[1] ? `; the earlier site ${best(rates[1]).toFixed(0)} (${(best(rates[1]) / native).toFixed(2)} of native)` : ''),
    link: `${link.length} characters (${script.length} bytes of script; goal < 8 KB)`,
  };
}

// The page's figures in the browser `name`, the earlier site's beside them: the summary of the
// three figures the page is held to, and every line.
async function pageFigures(name, site, base, bareUrl) {
  const urls = base ? [site.url, base.url] : [site.url];
  const earlier = (figures, line) => (figures[1] === undefined ? '' : ` (the earlier site ${line(figures[1])})`);
  const lines = [];
  const opened = await launchBrowser(name);
  try {
    const answers = await answerTimes(name, urls);
    const cpu = await cpuFigures(name, urls, bareUrl);
    const gzipSites = [await serveSite({ gzip: true }), ...(baseSite ? [await serveSite({ dir: baseSite, gzip: true })] : [])];
    const cold = [];
    for (const served of gzipSites) cold.push(await coldNavigation(opened.browser, served.url));
    const cached = await cachedNavigation(opened.browser, gzipSites[0].url);
    for (const served of gzipSites) served.close();
    const { replay, link } = await replayLine(opened.browser, urls);
    lines.push(`${name}: an arrow's answer, ${presses} presses: ${answerLine(answers[0])}${earlier(answers, answerLine)}`);
    lines.push(`${name}: processor in play, ${cpuRuns} runs of ${cpuSeconds} s: ${cpuLine(cpu[0])}${earlier(cpu, cpuLine)}`);
    lines.push(`${name}: real-time pace in play at speed 4: ${cpu[0].pace.toFixed(2)} play frames/s ` +
      `(${(100 * (cpu[0].pace / 81.9 - 1)).toFixed(2)} % from 81.9); the same reads on the headless clock ${cpu[0].headlessPace.toFixed(2)}`);
    lines.push(`${name}: navigation to the first picture, gzip served, median of ${navigations}: cold ${cold[0].toFixed(0)} ms` +
      `${earlier(cold, (ms) => `${ms.toFixed(0)} ms`)}; a second visit from the service worker's cache ${cached.toFixed(0)} ms`);
    lines.push(`${name}: whole-game replay, best of ${replays}: ${replay}`);
    lines.push(`${name}: the whole demo game as a link: ${link}`);
    return { name, answers, cpu, cold, lines };
  } finally {
    await opened.close();
  }
}

// The window's latency and processor time from bench/figures.sh, its lines as it prints them
// and the figures read from them.
function windowFigures() {
  const run = spawnSync(join(repoRoot, 'bench/figures.sh'), [buildDir, nativeProgram], {
    encoding: 'utf8', env: { ...process.env, PARTS: 'latency cpu', MODES: 'sharp', LATENCY_RUNS: String(presses) },
  });
  if (run.status !== 0) throw new Error(`bench/figures.sh failed: ${run.stderr}`);
  const latency = /play: .*median ([\d.]+) ms, p95 ([\d.]+) ms/.exec(run.stdout);
  const cpu = /^\S+ play\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)/m.exec(run.stdout);
  return {
    lines: run.stdout.trimEnd().split('\n'),
    answer: latency ? `median ${latency[1]} ms, p95 ${latency[2]} ms` : 'not measured',
    cpu: cpu ? `${cpu[3]} x the bare presenter (${cpu[1]} % / ${cpu[2]} %)` : 'not measured',
  };
}

const site = await serveSite();
const base = baseSite ? await serveSite({ dir: baseSite }) : null;
const bare = await serveSite({ dir: join(repoRoot, 'bench/page') });
const figures = [];
try {
  for (const name of browserNames) figures.push(await pageFigures(name, site, base, `${bare.url}bare_page.html`));
} finally {
  site.close();
  base?.close();
  bare.close();
}
const theWindow = windowFigures();
const transferLine = `transfer: ${await transfer(siteDir)} (goal < 200 KB)` +
  (baseSite ? `; the earlier site ${await transfer(baseSite)}` : '');

console.log(`== the page (${viewport.width} x ${viewport.height}, speed 4) beside the window, one run`);
for (const { name, answers, cpu, cold } of figures) {
  const was = (figure) => (figure === undefined ? '' : ` (before: ${figure})`);
  console.log(`${name}:`);
  console.log(`  arrow's answer    page ${answerLine(answers[0])}${was(answers[1] && answerLine(answers[1]))}; ` +
    `window ${theWindow.answer}; goal median <= 22 ms, p95 <= 30 ms (with run-ahead 1: <= 12 / 20 ms)`);
  console.log(`  processor in play page ${cpuLine(cpu[0])}${was(cpu[1] && cpuLine(cpu[1]))}; window ${theWindow.cpu}; goal <= 1.2 x the bare page`);
  console.log(`  cold navigation   page ${cold[0].toFixed(0)} ms${was(cold[1] && `${cold[1].toFixed(0)} ms`)}; goal < 700 ms`);
}
console.log('== every figure of the page');
for (const { lines } of figures) console.log(lines.join('\n'));
console.log(transferLine);
console.log('== the window (bench/figures.sh, latency and CPU)');
console.log(theWindow.lines.join('\n'));
