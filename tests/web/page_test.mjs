// The page in headless Chromium: the committed replays picture for picture against the native
// program, a game played from the keyboard in real time, pause on a hidden tab, and a
// malformed script shown as an error. Run by `make web-test` (`node page_test.mjs`: its tests
// run one after another).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { launchBrowser, openPage, repoRoot, serveSite } from './browser.mjs';
import { indexedPixels } from './png_pixels.mjs';

const nativeProgram = process.env.CRUNCHLET_BINARY || join(repoRoot, 'build/crunchlet');
// About this many shots are added to each replay, spread over its keyboard reads; SHOTS=every
// puts one at every read, as the picture checks do.
const addedShots = process.env.SHOTS === 'every' ? Infinity : Number(process.env.SHOTS || 150);

let site;
let chromium;
let page;

before(async () => {
  site = await serveSite();
  chromium = await launchBrowser();
  page = await openPage(chromium.browser, site.url);
});
after(async () => {
  await chromium?.close();
  site?.close();
});

function nativeRun(scriptPath, workDir, extra = []) {
  try {
    return { status: 0, output: execFileSync(nativeProgram, ['--headless', '--script', scriptPath, ...extra],
      { cwd: workDir, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }) };
  } catch (error) {
    return { status: error.status, output: error.stdout, message: error.stderr };
  }
}

// The script with a shot every few reads besides its own, so that the whole game is compared.
function withShots(text, reads) {
  const step = Math.max(1, Math.ceil(reads / addedShots));
  const added = [];
  for (let read = step; read <= reads; read += step) added.push(`${read} shot at-${read}.png`);
  return `${text.trimEnd()}\n${added.join('\n')}\n`.split('\n')
    .map((line, order) => ({ line, order, read: Number.parseInt(line, 10) }))
    .sort((a, b) => (Number.isNaN(a.read) || Number.isNaN(b.read) ? a.order - b.order
      : a.read - b.read || a.order - b.order))
    .map(({ line }) => line).join('\n');
}

// The committed replays, or the scripts named in SCRIPTS (separated by ':').
async function committedScripts() {
  if (process.env.SCRIPTS) return process.env.SCRIPTS.split(':');
  const folders = ['tests/data/replays', 'demos'];
  const scripts = [];
  for (const folder of folders) {
    for (const name of (await readdir(join(repoRoot, folder))).sort()) {
      if (name.endsWith('.keys')) scripts.push(join(repoRoot, folder, name));
    }
  }
  return scripts;
}

test('every committed replay gives the native program\'s shots, pixel and palette', async (t) => {
  for (const script of await committedScripts()) {
    await t.test(basename(script), async () => {
      const work = await mkdtemp(join(tmpdir(), 'crunchlet-page-'));
      try {
        const report = nativeRun(script, work, ['--report']).output;
        const reads = Number(/keyboard reads\D*(\d+)/.exec(report)[1]);
        const text = withShots(await readFile(script, 'utf8'), reads);
        await writeFile(join(work, 'shots.keys'), text);
        const native = nativeRun(join(work, 'shots.keys'), work);
        const inPage = await page.evaluate((body, name) => window.crunchlet.replay(body, name),
          text, basename(script));
        assert.equal(inPage.status, native.status, inPage.message);
        const nativeShots = (await readdir(work)).filter((name) => name.endsWith('.png')).sort();
        assert.deepEqual(inPage.shots.map((shot) => shot.file).sort(), nativeShots);
        assert.ok(nativeShots.length > 1);
        for (const shot of inPage.shots) {
          const expected = indexedPixels(await readFile(join(work, shot.file)));
          const actual = indexedPixels(Buffer.from(shot.png, 'base64'));
          assert.deepEqual(actual.palette, expected.palette, `${shot.file}: palette`);
          assert.ok(Buffer.from(actual.pixels).equals(Buffer.from(expected.pixels)), `${shot.file}: pixels`);
        }
      } finally {
        await rm(work, { recursive: true, force: true });
      }
    });
  }
});

test('a replay reports a script it cannot read and a run that cannot go on, as the program does', async (t) => {
  const cases = [
    { name: 'bad key', text: '1 key Enter\n2 key Nope\n', status: 2, message: /^bad key:2: / },
    { name: 'no end', text: '1 key Enter\n', status: 1, message: /no more script lines/ },
  ];
  for (const { name, text, status, message } of cases) {
    await t.test(name, async () => {
      const result = await page.evaluate((body, file) => window.crunchlet.replay(body, file), text, name);
      assert.equal(result.status, status);
      assert.match(result.message, message);
    });
  }
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function waitFor(check, what, ms = 10000) {
  const until = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > until) throw new Error(`still waiting for ${what}`);
    await sleep(50);
  }
}
const state = (tab) => tab.evaluate(() => window.crunchlet.state());
const shownPicture = (tab) => tab.evaluate(() => window.crunchlet.screenshot());

test('a game played from the keyboard in real time: menu, title, ready, arrows', async () => {
  const tab = await openPage(chromium.browser, site.url);
  try {
    const steps = [['4', 'the title'], [' ', 'the ready pause'], [' ', 'play']];
    let before = await waitFor(async () => (await state(tab)).keyboardReads > 0 && shownPicture(tab), 'the menu');
    for (const [key, next] of steps) {
      await tab.keyboard.press(key === ' ' ? 'Space' : key);
      before = await waitFor(async () => {
        const now = await shownPicture(tab);
        return now !== before && now;
      }, next);
    }
    await waitFor(async () => (await state(tab)).playFrames > 0, 'play frames');
    for (const arrow of ['ArrowLeft', 'ArrowUp', 'ArrowRight']) {
      await tab.keyboard.down(arrow);
      await sleep(400);
      await tab.keyboard.up(arrow);
    }
    const { playFrames } = await state(tab);
    await waitFor(async () => (await state(tab)).playFrames > playFrames, 'play going on');
    const recorded = await tab.evaluate(() => window.crunchlet.recording());
    const keys = recorded.split('\n').filter((line) => /^\d+ key /.test(line)).map((line) => line.split(' ')[2]);
    assert.deepEqual(keys.slice(0, 3), ['4', 'Space', 'Space'], recorded);
    for (const arrow of ['Left', 'Up', 'Right']) assert.ok(keys.includes(arrow), recorded);
    assert.match(recorded, /^\d+ end$/m);
    // What was recorded replays to its end on the headless rules.
    const replayed = await tab.evaluate((text) => window.crunchlet.replay(text, 'played.keys'), recorded);
    assert.equal(replayed.status, 0, replayed.message);
  } finally {
    await tab.close();
  }
});

test('a hidden tab pauses the game, its clock frozen, and it goes on when shown', async () => {
  const tab = await openPage(chromium.browser, site.url);
  try {
    await tab.bringToFront();
    await waitFor(async () => (await state(tab)).clock > 200, 'the clock');
    const other = await chromium.browser.newPage();
    await other.bringToFront();
    const paused = await waitFor(async () => {
      const now = await state(tab);
      return now.paused && now;
    }, 'the pause');
    assert.equal(await tab.evaluate(() => document.title), 'Crunchlet - paused');
    await sleep(500);
    assert.equal((await state(tab)).clock, paused.clock);
    await other.close();
    await tab.bringToFront();
    await waitFor(async () => !(await state(tab)).paused, 'the end of the pause');
    await waitFor(async () => (await state(tab)).clock > paused.clock, 'the clock going on');
  } finally {
    await tab.close();
  }
});

test('a malformed script opened on the page is shown as an error with its line', async () => {
  const work = await mkdtemp(join(tmpdir(), 'crunchlet-page-'));
  const tab = await openPage(chromium.browser, site.url);
  try {
    const file = join(work, 'broken.keys');
    await writeFile(file, '# a comment\n1 key Enter\n2 shout title.png\n');
    const input = await tab.$('#keys-file');
    await input.uploadFile(file);
    const shown = await waitFor(() => tab.evaluate(() => {
      const box = document.getElementById('message');
      return !box.hidden && box.classList.contains('fault') && box.textContent;
    }), 'the error');
    assert.match(shown, /^broken\.keys:3: /);
  } finally {
    await tab.close();
    await rm(work, { recursive: true, force: true });
  }
});

test('a game controller and the touch controls press the game\'s keys', async () => {
  const tab = await chromium.browser.newPage();
  // A controller with the standard mapping whose A button the test holds down and lets go.
  await tab.evaluateOnNewDocument(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
    window.testPad = buttons;
    navigator.getGamepads = () => [{ connected: true, mapping: 'standard', buttons, axes: [0, 0, 0, 0] }];
  });
  await tab.goto(site.url);
  await tab.evaluate(() => window.crunchlet.started);
  try {
    const keys = async () => (await tab.evaluate(() => window.crunchlet.recording())).split('\n')
      .filter((line) => /^\d+ key /.test(line)).map((line) => line.split(' ')[2]);
    await waitFor(async () => (await state(tab)).keyboardReads > 0, 'the menu');
    await tab.evaluate(() => { window.testPad[0].pressed = true; });
    await sleep(100);
    await tab.evaluate(() => { window.testPad[0].pressed = false; });
    await waitFor(async () => (await keys()).includes('Enter'), 'Enter from the pad');
    await sleep(300);
    await tab.evaluate(() => {
      const button = document.querySelector('#touch button[data-key=" "]');
      button.dispatchEvent(new PointerEvent('pointerdown', { pointerId: 1, bubbles: true }));
      button.dispatchEvent(new PointerEvent('pointerup', { pointerId: 1, bubbles: true }));
    });
    await waitFor(async () => (await keys()).includes('Space'), 'Space from the touch pad');
    assert.deepEqual((await keys()).slice(0, 2), ['Enter', 'Space']);
  } finally {
    await tab.close();
  }
});

test('the settings are kept in the browser from one visit to the next', async () => {
  const tab = await openPage(chromium.browser, site.url);
  try {
    await tab.select('#scaling', 'integer');
    await tab.evaluate(() => {
      const volume = document.getElementById('volume');
      volume.value = '40';
      volume.dispatchEvent(new Event('input'));
    });
    await tab.click('#mute');
    await tab.reload();
    await tab.evaluate(() => window.crunchlet.started);
    const kept = await tab.evaluate(() => ({
      scaling: document.getElementById('scaling').value,
      volume: document.getElementById('volume').value,
      mute: document.getElementById('mute').getAttribute('aria-pressed'),
    }));
    assert.deepEqual(kept, { scaling: 'integer', volume: '40', mute: 'true' });
  } finally {
    await tab.evaluate(() => localStorage.clear());
    await tab.close();
  }
});

test('a browser without WebAssembly is told so on the page', async () => {
  const tab = await chromium.browser.newPage();
  try {
    await tab.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await tab.goto(site.url);
    const shown = await tab.evaluate(() => {
      const box = document.getElementById('message');
      return !box.hidden && box.classList.contains('fault') && box.textContent;
    });
    assert.match(shown, /WebAssembly/);
  } finally {
    await tab.close();
  }
});

test('the game\'s tones sound through Web Audio from the first click, at the window\'s volume', async () => {
  const tab = await chromium.browser.newPage();
  try {
    // Listens to what the page's sound node gives the browser.
    await tab.evaluateOnNewDocument(() => {
      window.heard = { buffers: 0, loudest: 0 };
      const create = AudioContext.prototype.createScriptProcessor;
      AudioContext.prototype.createScriptProcessor = function (...args) {
        const node = create.apply(this, args);
        Object.defineProperty(node, 'onaudioprocess', {
          set(handler) {
            node.addEventListener('audioprocess', (event) => {
              handler(event);
              window.heard.buffers++;
              for (const sample of event.outputBuffer.getChannelData(0)) {
                window.heard.loudest = Math.max(window.heard.loudest, Math.abs(sample));
              }
            });
          },
        });
        return node;
      };
    });
    await tab.goto(site.url);
    await tab.evaluate(() => window.crunchlet.started);
    const level = await readFile(join(repoRoot, 'bench/bare_presenter/level-one.keys'), 'utf8');
    await tab.evaluate((text) => window.crunchlet.playScript(text, 'level-one.keys'), level);
    assert.equal(await tab.evaluate(() => window.heard.buffers), 0);
    await tab.mouse.click(300, 300);
    const heard = await waitFor(async () => {
      const now = await tab.evaluate(() => window.heard);
      return now.loudest > 0.15 && now;
    }, 'a tone');
    assert.ok(heard.loudest < 0.21, `loudest sample ${heard.loudest}`);
  } finally {
    await tab.close();
  }
});
