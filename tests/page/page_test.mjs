// The page in headless Chromium and Firefox, each test in each: the committed replays picture
// for picture against the native program, a game played from the keyboard in real time, pause
// on a hidden tab, a malformed script shown as an error, and the game's timeline (rewind, quick
// saves, a replay's bar) against the native program's pictures. Run by `make web-test` (`node
// page_test.mjs`: its tests run one after another; BROWSERS=firefox runs them in one).
import { test as nodeTest, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { browserNames, launchBrowser, openPage, repoRoot, serveSite, siteDir } from './browser.mjs';
import { indexedPixels } from './png_pixels.mjs';

const nativeProgram = process.env.CRUNCHLET_BINARY || join(repoRoot, 'build/crunchlet');
// About this many shots are added to each replay, spread over its keyboard reads; SHOTS=every
// puts one at every read, as the picture checks do.
const addedShots = process.env.SHOTS === 'every' ? Infinity : Number(process.env.SHOTS || 150);

// The one list of tests, run below in each browser in turn.
const tests = [];
const test = (name, body) => tests.push({ name, body });

let site;
let opened;
let browser;
let browserName;
let page;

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
  for (let read = step; read <= reads; read += step) added.push(read);
  return withShotsAt(text, added);
}
// The script with a shot `at-N.png` at each read N of `reads`, in its place among the lines.
function withShotsAt(text, reads) {
  const added = reads.map((read) => `${read} shot at-${read}.png`);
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

// The script (named `name`) with shots all through it replayed in the page on the headless
// rules gives the native program's shots, pixel and palette; returns the page's outcome.
async function replaysAsNative(tab, script, name) {
  const work = await mkdtemp(join(tmpdir(), 'crunchlet-page-'));
  try {
    await writeFile(join(work, 'played.keys'), script);
    const report = nativeRun(join(work, 'played.keys'), work, ['--report']).output;
    const reads = Number(/keyboard reads\D*(\d+)/.exec(report)[1]);
    const text = withShots(script, reads);
    await writeFile(join(work, 'shots.keys'), text);
    const native = nativeRun(join(work, 'shots.keys'), work);
    const inPage = await tab.evaluate((body, file) => window.crunchlet.replay(body, file), text, name);
    assert.equal(inPage.status, native.status, inPage.message);
    const nativeShots = (await readdir(work)).filter((file) => file.endsWith('.png')).sort();
    assert.deepEqual(inPage.shots.map((shot) => shot.file).sort(), nativeShots);
    assert.ok(nativeShots.length > 1);
    for (const shot of inPage.shots) {
      assertSamePicture(Buffer.from(shot.png, 'base64'), await readFile(join(work, shot.file)), shot.file);
    }
    return inPage;
  } finally {
    await rm(work, { recursive: true, force: true });
  }
}
function assertSamePicture(actualPng, expectedPng, what) {
  const expected = indexedPixels(expectedPng);
  const actual = indexedPixels(actualPng);
  assert.deepEqual(actual.palette, expected.palette, `${what}: palette`);
  assert.ok(Buffer.from(actual.pixels).equals(Buffer.from(expected.pixels)), `${what}: pixels`);
}
// The native program's picture of `script` played up to just before read `read`, as a PNG.
async function nativePictureAt(script, read) {
  const work = await mkdtemp(join(tmpdir(), 'crunchlet-page-'));
  try {
    await writeFile(join(work, 'shot.keys'), withShotsAt(script, [read]));
    nativeRun(join(work, 'shot.keys'), work);
    return await readFile(join(work, `at-${read}.png`));
  } finally {
    await rm(work, { recursive: true, force: true });
  }
}

test('every committed replay gives the native program\'s shots, pixel and palette', async (t) => {
  for (const script of await committedScripts()) {
    await t.test(basename(script), async () => {
      await replaysAsNative(page, await readFile(script, 'utf8'), basename(script));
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
// A new tab with the page, `settings` stored in the browser before it opens.
async function openWithSettings(settings) {
  const tab = await browser.newPage();
  await tab.evaluateOnNewDocument((text) => localStorage.setItem('crunchlet.settings', text), JSON.stringify(settings));
  await tab.goto(site.url);
  await tab.evaluate(() => window.crunchlet.started);
  return tab;
}
const shownPicture = (tab) => tab.evaluate(() => window.crunchlet.screenshot());

test('a game played from the keyboard in real time: menu, title, ready, arrows', async () => {
  const tab = await openPage(browser, site.url);
  try {
    const steps = [['4', 'the title'], [' ', 'the ready pause'], [' ', 'play']];
    let before = await waitFor(async () => (await state(tab)).keyboardReads > 0 && shownPicture(tab), 'the menu');
    for (const [key, next] of steps) {
      await tab.keyboard.press(key);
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
  const tab = await openPage(browser, site.url);
  try {
    await tab.bringToFront();
    await waitFor(async () => (await state(tab)).clock > 200, 'the clock');
    const other = await browser.newPage();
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

test('with Pause when away off, a hidden tab plays on, its frames or none', async () => {
  const tab = await openWithSettings({ 'pause-when-inactive': false });
  try {
    await tab.bringToFront();
    const level = await readFile(join(repoRoot, 'bench/bare_presenter/level-one.keys'), 'utf8');
    await tab.evaluate((text) => window.crunchlet.playScript(text, 'level-one.keys'), level);
    await waitFor(async () => (await state(tab)).playFrames > 0, 'play');
    const other = await browser.newPage();
    try {
      await other.bringToFront();
      await waitFor(() => tab.evaluate(() => document.hidden), 'the hidden tab');
      const hidden = await state(tab);
      await waitFor(async () => (await state(tab)).playFrames > hidden.playFrames + 20, 'play going on while hidden');
      assert.equal((await state(tab)).paused, false);
    } finally {
      await other.close();
    }
  } finally {
    await tab.evaluate(() => localStorage.clear());
    await tab.close();
  }
});

test('the canvas drawn a band of changed rows at a time is the canvas drawn whole, in each scaling mode', async (t) => {
  const tab = await openPage(browser, site.url);
  try {
    const level = await readFile(join(repoRoot, 'bench/bare_presenter/level-one.keys'), 'utf8');
    await tab.evaluate((text) => window.crunchlet.playScript(text, 'level-one.keys'), level);
    await waitFor(async () => (await state(tab)).playFrames > 0, 'play');
    // Right after one of the page's frames (the callbacks of a frame run in the order they were
    // asked for), the canvas as the frames drew it, and as a change of mode there and back draws
    // it whole at once, with no frame between.
    const drawnBothWays = (mode) => tab.evaluate((chosen) => new Promise((resolve) => {
      requestAnimationFrame(() => {
        const canvas = document.querySelector('#screen');
        const pixels = () => canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const choose = (name) => {
          const scaling = document.querySelector('#scaling');
          scaling.value = name;
          scaling.dispatchEvent(new Event('change'));
        };
        const inBands = pixels();
        choose(chosen === 'nearest' ? 'sharp' : 'nearest');
        choose(chosen);
        const whole = pixels();
        let differing = 0;
        for (let at = 0; at < whole.length; at++) if (inBands[at] !== whole[at]) differing++;
        resolve({ differing, size: `${canvas.width} x ${canvas.height}` });
      });
    }), mode);
    for (const mode of ['sharp', 'integer', 'nearest']) {
      await t.test(mode, async () => {
        await drawnBothWays(mode);
        const { playFrames } = await state(tab);
        for (let sample = 0; sample < 12; sample++) {
          await sleep(50);
          const { differing, size } = await drawnBothWays(mode);
          assert.equal(differing, 0, `${differing} bytes differ on the canvas of ${size}`);
        }
        assert.ok((await state(tab)).playFrames > playFrames, 'the pictures changed meanwhile');
      });
    }
  } finally {
    await tab.evaluate(() => localStorage.clear());
    await tab.close();
  }
});

test('a script opened on the page that cannot be played is shown as an error, never cut short', async (t) => {
  const cases = [
    { name: 'broken.keys', bytes: '# a comment\n1 key Enter\n2 shout title.png\n', message: /^broken\.keys:3: / },
    // A NUL is a byte of a malformed line, not the end of the script.
    { name: 'nul.keys', bytes: '1 key 4\n2 key Enter\0 and so on\n3 end\n', message: /^nul\.keys:2: / },
    // Refused by its size before it is read.
    { name: 'huge.keys', bytes: `# ${'x'.repeat(5 << 20)}\n`, message: /^huge\.keys: larger than 4 MiB/ },
  ];
  const work = await mkdtemp(join(tmpdir(), 'crunchlet-page-'));
  try {
    for (const { name, bytes, message } of cases) {
      await t.test(name, async () => {
        const tab = await openPage(browser, site.url);
        try {
          const file = join(work, name);
          await writeFile(file, bytes);
          const input = await tab.$('#keys-file');
          await input.uploadFile(file);
          const shown = await waitFor(() => tab.evaluate(() => {
            const box = document.getElementById('message');
            return !box.hidden && box.classList.contains('fault') && window.crunchlet.state().message;
          }), 'the error');
          assert.match(shown, message);
        } finally {
          await tab.close();
        }
      });
    }
  } finally {
    await rm(work, { recursive: true, force: true });
  }
});

test('a game controller and the touch controls press the game\'s keys', async () => {
  const tab = await browser.newPage();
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
      // A made-up pointer is no pointer the browser has, so it has no capture to take.
      button.setPointerCapture = () => {};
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
  const tab = await openPage(browser, site.url);
  try {
    await tab.select('#scaling', 'integer');
    await tab.select('#run-ahead', '2');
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
      runAhead: document.getElementById('run-ahead').value,
      volume: document.getElementById('volume').value,
      mute: document.getElementById('mute').getAttribute('aria-pressed'),
    }));
    assert.deepEqual(kept, { scaling: 'integer', runAhead: '2', volume: '40', mute: 'true' });
  } finally {
    await tab.evaluate(() => localStorage.clear());
    await tab.close();
  }
});

test('a browser without WebAssembly is told so on the page', async () => {
  const tab = await browser.newPage();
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

test('the game\'s tones sound through Web Audio from the first click, at the window\'s volume, with no warning', async () => {
  const tab = await browser.newPage();
  try {
    // Listens to the buffers the page sends its sound worklet.
    await tab.evaluateOnNewDocument(() => {
      window.heard = { buffers: 0, loudest: 0 };
      const post = MessagePort.prototype.postMessage;
      MessagePort.prototype.postMessage = function (data, ...rest) {
        if (data instanceof Float32Array) {
          window.heard.buffers++;
          for (const sample of data) window.heard.loudest = Math.max(window.heard.loudest, Math.abs(sample));
        }
        return post.call(this, data, ...rest);
      };
    });
    await tab.goto(site.url);
    await tab.evaluate(() => window.crunchlet.started);
    const level = await readFile(join(repoRoot, 'bench/bare_presenter/level-one.keys'), 'utf8');
    const warnings = [];
    tab.on('console', (line) => { if (/deprecat/i.test(line.text())) warnings.push(line.text()); });
    await tab.evaluate((text) => window.crunchlet.playScript(text, 'level-one.keys'), level);
    assert.equal(await tab.evaluate(() => window.heard.buffers), 0);
    await tab.mouse.click(300, 300);
    const heard = await waitFor(async () => {
      const now = await tab.evaluate(() => window.heard);
      return now.loudest > 0.15 && now;
    }, 'a tone');
    assert.ok(heard.loudest < 0.21, `loudest sample ${heard.loudest}`);
    assert.deepEqual(warnings, []);
  } finally {
    await tab.close();
  }
});

test('a game played with the ghost-trail fix chosen records it for its replay', async () => {
  const tab = await openWithSettings({ 'fix-ghost-trails': true });
  try {
    assert.equal(await tab.evaluate(() => document.getElementById('fix-ghost-trails').checked), true);
    const recorded = await tab.evaluate(() => window.crunchlet.recording());
    assert.match(recorded, /^0 fix ghost-trails$/m);
  } finally {
    await tab.evaluate(() => localStorage.clear());
    await tab.close();
  }
});

// The keys the game read in the run under way, by their script names.
async function recordedKeys(tab) {
  return (await tab.evaluate(() => window.crunchlet.recording())).split('\n')
    .filter((line) => /^\d+ key /.test(line)).map((line) => line.split(' ')[2]);
}
const focusedId = (tab) => tab.evaluate(() => document.activeElement && document.activeElement.id);

test('keyboard-only use: Tab walks the controls, a focused control keeps its keys, the focus shows', async () => {
  const tab = await openPage(browser, site.url);
  try {
    await waitFor(async () => (await state(tab)).keyboardReads > 0, 'the menu');
    assert.equal(await focusedId(tab), 'screen');
    // The walk with Tab comes last: in headless Firefox a Tab past the last control takes the focus
    // out to the browser's own window, after which Enter clicks no button and no focus shows.
    const cases = [
      { id: 'mute', key: 'Enter', attribute: 'aria-pressed', value: 'true' },
      { id: 'mute', key: ' ', attribute: 'aria-pressed', value: 'false' },
      { id: 'pause', key: 'Enter', attribute: 'aria-pressed', value: 'true' },
      { id: 'pause', key: ' ', attribute: 'aria-pressed', value: 'false' },
    ];
    for (const { id, key, attribute, value } of cases) {
      await tab.focus(`#${id}`);
      await tab.keyboard.press(key);
      await waitFor(async () => (await tab.$eval(`#${id}`, (button, name) => button.getAttribute(name), attribute)) === value,
        `${value} in ${attribute} from ${key} on ${id}`);
    }
    await tab.focus('#pause-hidden');
    await tab.keyboard.press('Tab');
    assert.equal(await focusedId(tab), 'fix-ghost-trails');
    assert.equal(await tab.$eval('#fix-ghost-trails', (box) => getComputedStyle(box).outlineStyle), 'solid');
    // A choice in the scaling list, or Esc there, gives the keys back to the picture.
    for (const key of ['ArrowDown', 'Escape']) {
      await tab.focus('#scaling');
      await tab.keyboard.press(key);
      assert.equal(await focusedId(tab), 'screen', key);
    }
    assert.deepEqual(await recordedKeys(tab), [], 'no key went to the game');
    await tab.keyboard.press('4');
    await waitFor(async () => (await recordedKeys(tab)).includes('4'), 'the picture taking keys again');
    // From the picture Tab goes round to the first control and on through every one.
    const walked = [];
    for (let step = 0; step < 14; step++) {
      await tab.keyboard.press('Tab');
      walked.push(await focusedId(tab));
    }
    for (const id of ['pause', 'mute', 'fullscreen', 'volume', 'scaling', 'pause-hidden', 'fix-ghost-trails',
      'screenshot', 'save-keys', 'open-keys', 'help-button']) {
      assert.ok(walked.includes(id), `Tab reaches ${id}: ${walked}`);
    }
  } finally {
    await tab.evaluate(() => localStorage.clear());
    await tab.close();
  }
});

test('the browser keeps its keys: Tab, the function keys and chords are never taken', async () => {
  const tab = await openPage(browser, site.url);
  try {
    await tab.evaluate(() => {
      window.prevented = {};
      window.addEventListener('keydown', (event) => { window.prevented[event.key] = event.defaultPrevented; });
    });
    await waitFor(async () => (await state(tab)).keyboardReads > 0, 'the menu');
    const cases = [
      { keys: ['F5'], key: 'F5', taken: false }, { keys: ['F1'], key: 'F1', taken: false },
      { keys: ['F11'], key: 'F11', taken: false }, { keys: ['F12'], key: 'F12', taken: false },
      { keys: ['Control', 'r'], key: 'r', taken: false }, { keys: ['Alt', 'ArrowLeft'], key: 'ArrowLeft', taken: false },
      { keys: ['ArrowUp'], key: 'ArrowUp', taken: true },
    ];
    for (const { keys, key, taken } of cases) {
      await tab.focus('#screen');
      for (const held of keys) await tab.keyboard.down(held);
      for (const held of [...keys].reverse()) await tab.keyboard.up(held);
      assert.equal(await tab.evaluate((name) => window.prevented[name], key), taken, keys.join('+'));
    }
    await waitFor(async () => (await recordedKeys(tab)).includes('Up'), 'the arrow');
    assert.deepEqual(await recordedKeys(tab), ['Up']);
  } finally {
    await tab.close();
  }
});

test('a script that runs out hands the keys to the player, and an end line ends the replay', async (t) => {
  const cases = [
    { name: 'empty.keys', text: '', then: '4', title: /script ran out: your keys play on/ },
    { name: 'menu.keys', text: '1 key 4\n', then: ' ', title: /script ran out: your keys play on/ },
    { name: 'ended.keys', text: '1 key 4\n2 end\n', message: /^The replay ended/ },
  ];
  for (const { name, text, then, title, message } of cases) {
    await t.test(name, async () => {
      const tab = await openPage(browser, site.url);
      try {
        await tab.evaluate((body, file) => window.crunchlet.playScript(body, file), text, name);
        if (message) {
          await waitFor(async () => message.test((await state(tab)).message), 'the end of the replay');
          return;
        }
        await waitFor(async () => title.test(await tab.evaluate(() => document.title)), 'the notice');
        const before = (await recordedKeys(tab)).length;
        await tab.keyboard.press(then);
        await waitFor(async () => (await recordedKeys(tab)).length > before, 'the player\'s key');
      } finally {
        await tab.close();
      }
    });
  }
});

test('notices lie over the picture in full screen: the pause, the mute; no cursor in play', async () => {
  const tab = await openPage(browser, site.url);
  try {
    await waitFor(async () => (await state(tab)).keyboardReads > 0, 'the menu');
    await tab.click('#fullscreen');
    await waitFor(() => tab.evaluate(() => document.fullscreenElement && document.fullscreenElement.id), 'full screen');
    const canvasPixels = () => tab.evaluate(() => {
      const canvas = document.getElementById('screen');
      const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      let sum = 0;
      for (let at = 0; at < data.length; at += 4) sum = (sum * 31 + data[at] + data[at + 1] * 7 + data[at + 2] * 13) >>> 0;
      return sum;
    });
    const plain = await canvasPixels();
    const cursor = () => tab.$eval('#screen', (canvas) => getComputedStyle(canvas).cursor);
    assert.equal(await cursor(), 'none', 'no cursor over the picture in play');
    await tab.keyboard.press('Pause');
    await waitFor(async () => (await state(tab)).paused, 'the pause');
    assert.notEqual(await cursor(), 'none', 'the cursor back in the pause');
    const paused = await waitFor(async () => {
      const now = await canvasPixels();
      return now !== plain && now;
    }, 'the pause over the picture');
    await tab.keyboard.down('Control');
    await tab.keyboard.press('m');
    await tab.keyboard.up('Control');
    await waitFor(async () => (await canvasPixels()) !== paused, 'the mute over the picture');
    assert.equal((await state(tab)).paused, true);
  } finally {
    await tab.close();
  }
});

test('a phone: the pad follows the thumb, digits on the speed menu, a tap as any key, targets of 44 px', async () => {
  const phone = await launchBrowser(browserName, { touch: true });
  const tab = await phone.browser.newPage();
  await tab.emulate({ viewport: { width: 360, height: 640, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 13) Mobile' });
  await tab.goto(site.url);
  await tab.evaluate(() => window.crunchlet.started);
  try {
    await waitFor(async () => (await state(tab)).keyboardReads > 0, 'the menu');
    const box = (selector) => tab.$eval(selector, (element) => element.getBoundingClientRect().toJSON());
    // Upright: the picture at the top, the pad below it.
    const [bar, picture, pad] = [await box('#bar'), await box('#screen'), await box('#pad')];
    assert.ok(picture.top <= bar.bottom + 1 && pad.top >= picture.bottom, JSON.stringify({ bar, picture, pad }));
    const targets = await tab.$$eval('#bar button, #touch button', (buttons) => buttons
      .filter((button) => button.offsetParent !== null)
      .map((button) => ({ id: button.id || button.textContent, ...button.getBoundingClientRect().toJSON() })));
    for (const target of targets) assert.ok(target.width >= 44 && target.height >= 44, JSON.stringify(target));
    for (const id of ['pause', 'mute']) assert.ok(targets.some((target) => target.id === id), `${id} on the bar`);
    // The thumb slides from Up to Left on the pad, then lets go.
    const middle = { x: pad.left + pad.width / 2, y: pad.top + pad.height / 2 };
    await tab.touchscreen.touchStart(middle.x, middle.y - pad.height / 3);
    await waitFor(async () => (await recordedKeys(tab)).includes('Up'), 'Up');
    await tab.touchscreen.touchMove(middle.x - pad.width / 6, middle.y - pad.height / 6);
    await tab.touchscreen.touchMove(middle.x - pad.width / 3, middle.y);
    await waitFor(async () => (await recordedKeys(tab)).includes('Left'), 'Left');
    await tab.touchscreen.touchEnd();
    // A digit on the speed menu, then a tap on the picture at "press any key".
    assert.equal(await tab.$eval('#touch-keys .digits', (row) => getComputedStyle(row).display), 'flex');
    const reads = (await state(tab)).keyboardReads;
    await tab.tap('#touch-keys button[data-key="2"]');
    await waitFor(async () => (await recordedKeys(tab)).includes('2'), 'the digit');
    await waitFor(async () => (await state(tab)).keyboardReads > reads + 1, 'the title');
    await tab.touchscreen.tap(picture.left + picture.width / 2, picture.top + picture.height / 2);
    await waitFor(async () => (await recordedKeys(tab)).includes('Space'), 'the tap as a key');
    // The smallest windows keep most of their height for the picture.
    await tab.setViewport({ width: 320, height: 240, isMobile: true, hasTouch: true });
    await waitFor(async () => (await box('#screen')).height >= 0.8 * 240, 'the picture at 320 x 240');
    await tab.setViewport({ width: 200, height: 150, isMobile: true, hasTouch: true });
    await waitFor(async () => (await box('#screen')).height >= 0.6 * 150, 'a picture at 200 x 150');
  } finally {
    await phone.close();
  }
});

test('settings kept in the browser are read by the settings file\'s rules, a bad one told and replaced', async (t) => {
  const cases = [
    { stored: { volume: 'loud' }, volume: '100', mute: 'false', warned: /'volume' must be a whole number/ },
    { stored: { volume: 1e9 }, volume: '100', mute: 'false', warned: /'volume' must be a whole number/ },
    { stored: { mute: 'no', volume: 40 }, volume: '40', mute: 'false' },
    { stored: { mute: 'maybe' }, volume: '100', mute: 'false', warned: /'mute' must be yes or no/ },
    { stored: { 'pause-when-inactive': 'no' }, volume: '100', mute: 'false', pauseAway: false },
    { stored: { volume: [3] }, volume: '100', mute: 'false', warned: /'volume' is not a value/ },
    { stored: { scaling: 'blurry\nmute = yes' }, volume: '100', mute: 'false', warned: /'scaling' is not a value of one line/ },
    { stored: 'not json', volume: '100', mute: 'false', warned: /cannot be read/ },
  ];
  for (const { stored, volume, mute, pauseAway = true, warned } of cases) {
    await t.test(JSON.stringify(stored), async () => {
      const tab = await browser.newPage();
      try {
        await tab.evaluateOnNewDocument((text) => {
          if (!sessionStorage.getItem('set')) localStorage.setItem('crunchlet.settings', text);
          sessionStorage.setItem('set', '1');
        }, typeof stored === 'string' ? stored : JSON.stringify(stored));
        await tab.goto(site.url);
        await tab.evaluate(() => window.crunchlet.started);
        const shown = await tab.evaluate(() => ({
          volume: document.getElementById('volume').value,
          mute: document.getElementById('mute').getAttribute('aria-pressed'),
          pauseAway: document.getElementById('pause-hidden').checked,
        }));
        assert.deepEqual(shown, { volume, mute, pauseAway });
        const message = (await state(tab)).message;
        if (warned) assert.match(message, warned); else assert.equal(message, '');
        // Sound starts at the first key, which the game still takes; the message goes with it.
        await waitFor(async () => (await state(tab)).keyboardReads > 0, 'the menu');
        await tab.keyboard.press('4');
        await waitFor(async () => (await recordedKeys(tab)).includes('4'), 'the first key');
        assert.equal((await state(tab)).message, '');
      } finally {
        await tab.evaluate(() => localStorage.clear());
        await tab.close();
      }
    });
  }
});

test('a browser that lacks what the page uses is told so on the page, and the game plays on', async (t) => {
  const cases = [
    { name: 'CompressionStream', take: () => { delete window.CompressionStream; delete window.DecompressionStream; },
      message: /lacks CompressionStream: the page plays on without screenshots and shared links/, off: ['screenshot', 'share'] },
    { name: 'AudioWorklet', take: () => { delete window.AudioWorkletNode; }, message: /lacks AudioWorklet: .* without sound/ },
    { name: 'Gamepad API', take: () => { delete Navigator.prototype.getGamepads; }, message: /lacks the Gamepad API/ },
    { name: 'full screen', take: () => Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false }),
      message: /lacks full screen: the page plays on without full screen/, off: ['fullscreen'] },
  ];
  for (const { name, take, message, off = [] } of cases) {
    await t.test(name, async () => {
      const tab = await browser.newPage();
      try {
        await tab.evaluateOnNewDocument(take);
        await tab.goto(site.url);
        await tab.evaluate(() => window.crunchlet.started);
        assert.match((await state(tab)).message, message);
        for (const id of off) assert.equal(await tab.$eval(`#${id}`, (control) => control.disabled), true, id);
        assert.equal(await tab.$eval('#save-keys', (button) => button.disabled), false);
        // The first key, which starts the sound too, plays on and takes the notice away.
        await waitFor(async () => (await state(tab)).keyboardReads > 0, 'the menu');
        await tab.keyboard.press('4');
        await waitFor(async () => (await recordedKeys(tab)).includes('4'), 'the key');
        await tab.keyboard.press(' ');
        await waitFor(async () => (await recordedKeys(tab)).includes('Space'), 'the next key');
        assert.equal((await state(tab)).message, '');
      } finally {
        await tab.close();
      }
    });
  }
});

test('window.crunchlet.replay refuses what is not a key script with a message', async () => {
  for (const value of [null, undefined, [], 5, {}]) {
    const outcome = await page.evaluate((given, isUndefined) =>
      window.crunchlet.replay(isUndefined ? undefined : given).then(() => 'resolved', (error) => error.message),
    value === undefined ? null : value, value === undefined);
    assert.match(outcome, /must be a text/, String(value));
  }
});

test('a key held through a pause never repeats after it, as in the window', async () => {
  const tab = await openPage(browser, site.url);
  try {
    await tab.focus('#screen');
    await waitFor(async () => (await state(tab)).keyboardReads > 0, 'the menu');
    await tab.keyboard.down('ArrowLeft');
    await waitFor(async () => (await recordedKeys(tab)).filter((key) => key === 'Left').length > 2, 'repeats');
    await tab.keyboard.press('Pause');
    await waitFor(async () => (await state(tab)).paused, 'the pause');
    const held = (await recordedKeys(tab)).length;
    await tab.keyboard.press('Pause');
    await waitFor(async () => !(await state(tab)).paused, 'the end of the pause');
    const { clock } = await state(tab);
    // Well past the keyboard's repeat delay and many repeats on the game's own clock.
    await waitFor(async () => (await state(tab)).clock > clock + 2000, 'the clock going on');
    // One may have waited in the game's queue as the pause began.
    assert.ok((await recordedKeys(tab)).length <= held + 1, 'no repeats after the pause');
    await tab.keyboard.up('ArrowLeft');
  } finally {
    await tab.close();
  }
});

test('keys held as the page loses the focus are let go, and downloads get names of their own', async () => {
  const tab = await openPage(browser, site.url);
  try {
    await tab.evaluate(() => {
      window.downloaded = [];
      HTMLAnchorElement.prototype.click = function click() { window.downloaded.push(this.download); };
    });
    await tab.click('#pause-hidden');
    await tab.focus('#screen');
    await waitFor(async () => (await state(tab)).keyboardReads > 0, 'the menu');
    await tab.keyboard.down('ArrowLeft');
    await waitFor(async () => (await recordedKeys(tab)).filter((key) => key === 'Left').length > 2, 'repeats');
    await tab.evaluate(() => window.dispatchEvent(new Event('blur')));
    const { clock } = await state(tab);
    const held = (await recordedKeys(tab)).length;
    // Well past the keyboard's repeat delay and many repeats on the game's own clock.
    await waitFor(async () => (await state(tab)).clock > clock + 2000, 'the clock going on');
    assert.ok((await recordedKeys(tab)).length <= held + 1, 'no more repeats after the blur');
    await tab.keyboard.up('ArrowLeft');
    for (let shot = 0; shot < 8; shot++) await tab.click('#screenshot');
    await tab.click('#save-keys');
    await tab.click('#save-keys');
    const names = await waitFor(async () => {
      const now = await tab.evaluate(() => window.downloaded);
      return now.length === 10 && now;
    }, 'the downloads');
    assert.equal(new Set(names).size, names.length, names.join(' '));
  } finally {
    await tab.evaluate(() => localStorage.clear());
    await tab.close();
  }
});

test('a page that cannot load the game says what to do, its toolbar disabled', async (t) => {
  const cases = [
    { name: 'no wasm', url: (fresh) => fresh.url, block: /\.wasm$/, message: /could not load the game \(crunchlet-core\.wasm\)/ },
    // Chromium refuses the page's modules from a file; Firefox runs them, and the game plays.
    { name: 'opened from a file', url: () => `file://${join(siteDir, 'index.html')}`,
      message: /Serve the folder with a web server/, playsIn: ['firefox'] },
  ];
  for (const { name, url, block, message, playsIn = [] } of cases) {
    await t.test(name, async () => {
      // A site of its own, whose service worker never answered from its cache what is kept back.
      const fresh = await serveSite();
      const tab = await browser.newPage();
      try {
        if (block) {
          await tab.setRequestInterception(true);
          tab.on('request', (request) => (block.test(request.url()) ? request.abort() : request.continue()));
        }
        await tab.goto(url(fresh));
        if (playsIn.includes(browserName)) {
          await tab.evaluate(() => window.crunchlet.started);
          await waitFor(async () => (await state(tab)).keyboardReads > 0, 'the menu');
          assert.equal((await state(tab)).message, '');
          assert.equal(await tab.$eval('#save-keys', (button) => button.disabled), false);
          return;
        }
        const shown = await waitFor(() => tab.evaluate(() => !document.getElementById('message').hidden
          && document.getElementById('message-text').textContent), 'the message');
        assert.match(shown, message);
        assert.equal(await tab.$eval('#save-keys', (button) => button.disabled), true);
        assert.equal(await tab.$eval('#loading', (status) => status.hidden), true);
      } finally {
        await tab.close();
        fresh.close();
      }
    });
  }
});

test('Share makes a link that replays the game, a whole game in under 8 KB; a bad link is told', async (t) => {
  const script = await readFile(join(repoRoot, 'demos/whole-game.keys'), 'utf8');
  const scriptKeys = script.split('\n').filter((line) => /^\d+ key /.test(line)).map((line) => line.split(' ')[2]);
  const link = await page.evaluate((text) => window.crunchlet.linkOf(text), script);
  assert.ok(link.length < 8192, `${link.length} characters`);
  assert.match(link, /^http:\/\/127\.0\.0\.1:\d+\/#keys=[A-Za-z0-9_-]+$/);
  await t.test('the link replays its script', async () => {
    const tab = await openPage(browser, link);
    try {
      const keys = await waitFor(async () => {
        const now = await recordedKeys(tab);
        return now.length >= 4 && now;
      }, 'the replay\'s keys');
      assert.deepEqual(keys, scriptKeys.slice(0, keys.length));
      assert.equal((await state(tab)).replaying, true);
    } finally {
      await tab.close();
    }
  });
  await t.test('the Share button puts the game so far in the address', async () => {
    const tab = await openPage(browser, site.url);
    try {
      await waitFor(async () => (await state(tab)).keyboardReads > 0, 'the menu');
      await tab.keyboard.press('4');
      await waitFor(async () => (await recordedKeys(tab)).includes('4'), 'the key');
      await tab.click('#share');
      const shared = await waitFor(() => tab.evaluate(() => location.hash.startsWith('#keys=') && location.href), 'the link');
      const other = await openPage(browser, shared);
      try {
        await waitFor(async () => (await recordedKeys(other)).includes('4'), 'the shared key');
      } finally {
        await other.close();
      }
    } finally {
      await tab.close();
    }
  });
  const cases = [
    { name: 'not base64url', hash: '#keys=a*b', message: /link's key script cannot be read/ },
    { name: 'not deflated', hash: '#keys=AAAA', message: /link's key script cannot be read/ },
    { name: 'a malformed script', text: '1 key Nope\n', message: /^shared link:1: / },
  ];
  for (const { name, hash, text, message } of cases) {
    await t.test(name, async () => {
      const url = text ? await page.evaluate((body) => window.crunchlet.linkOf(body), text) : `${site.url}${hash}`;
      const tab = await openPage(browser, url);
      try {
        const shown = await waitFor(async () => (await state(tab)).message, 'the message');
        assert.match(shown, message);
      } finally {
        await tab.close();
      }
    });
  }
});

test('the page plays offline once visited, and can be installed', async (t) => {
  const tab = await openPage(browser, site.url);
  try {
    await waitFor(() => tab.evaluate(() => Boolean(navigator.serviceWorker.controller)), 'the service worker');
    if (browserName === 'chromium') {
      const cdp = await tab.createCDPSession();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
    } else {
      t.diagnostic(`installability checked in Chromium only: ${browserName} installs no web apps and has no protocol to ask`);
    }
    await tab.setOfflineMode(true);
    await tab.reload();
    await tab.evaluate(() => window.crunchlet.started);
    await waitFor(async () => (await state(tab)).keyboardReads > 0, 'the menu, offline');
    await tab.keyboard.press('4');
    await waitFor(async () => (await recordedKeys(tab)).includes('4'), 'a key, offline');
  } finally {
    await tab.setOfflineMode(false);
    await tab.close();
  }
});

test('a long script replayed in real time leaves the tab alive while it plays', async () => {
  const tab = await openPage(browser, site.url);
  try {
    // Key after key the speed menu does not take, each read at once, for many seconds of work.
    const reads = 200000;
    const lines = Array.from({ length: reads }, (_, at) => `${at + 1} key a`);
    await tab.evaluate((text) => window.crunchlet.playScript(text, 'long.keys'), `${lines.join('\n')}\n`);
    const seen = new Set();
    await waitFor(async () => {
      const now = (await state(tab)).keyboardReads;
      if (now > 1 && now < reads) seen.add(now);
      return seen.size >= 3;
    }, 'the page answering mid-replay', 60000);
  } finally {
    await tab.close();
  }
});

const keyLinesOf = (script) => script.split('\n').filter((line) => /^\d+ key /.test(line));
const storedSave = (tab) => tab.evaluate(() => window.crunchlet.quickSave());
async function chord(tab, modifier, key) {
  await tab.keyboard.down(modifier);
  await tab.keyboard.press(key);
  await tab.keyboard.up(modifier);
}
// Holds a rewind (by `hold` and `letGo`) until the game stands some reads back from where it was.
async function rewindAWhile(tab, hold, letGo) {
  const from = (await state(tab)).keyboardReads;
  await hold();
  await waitFor(async () => (await state(tab)).keyboardReads < from - 20, 'the game running back');
  const held = await state(tab);
  assert.equal(held.scrubPace, -1);
  assert.equal(held.paused, true, 'the clock, and with it the sound, stands still');
  await letGo();
  await waitFor(async () => (await state(tab)).keyboardReads > from - 20 + 10, 'the game playing on');
}
async function intoPlay(tab) {
  await waitFor(async () => (await state(tab)).keyboardReads > 0, 'the menu');
  await tab.focus('#screen');
  for (const [key, count] of [['4', 1], [' ', 2], [' ', 3]]) {
    await tab.keyboard.press(key);
    await waitFor(async () => (await recordedKeys(tab)).length >= count, `the key ${key}`);
  }
  await waitFor(async () => (await state(tab)).playFrames > 0, 'play frames');
}
async function steer(tab, arrow) {
  const { playFrames } = await state(tab);
  await tab.keyboard.down(arrow);
  await waitFor(async () => (await state(tab)).playFrames > playFrames + 40, 'play going on');
  await tab.keyboard.up(arrow);
}

test('a game rewound, saved and loaded records the game as played, says so, and replays it', async () => {
  const tab = await openPage(browser, site.url);
  try {
    await intoPlay(tab);
    await steer(tab, 'ArrowLeft');
    // Alt+R held, then the Quick save key; the Rewind button held, then Quick load clicked.
    await rewindAWhile(tab, () => tab.keyboard.down('Alt').then(() => tab.keyboard.down('r')),
      () => tab.keyboard.up('r').then(() => tab.keyboard.up('Alt')));
    await steer(tab, 'ArrowUp');
    await chord(tab, 'Alt', 'q');
    const save = await waitFor(() => storedSave(tab), 'the quick save');
    assert.match(save, /^# rewound 1 time, loaded 0 saves$/m);
    await steer(tab, 'ArrowDown');
    const rewind = await tab.$eval('#rewind', (button) => button.getBoundingClientRect().toJSON());
    await tab.mouse.move(rewind.x + rewind.width / 2, rewind.y + rewind.height / 2);
    await rewindAWhile(tab, () => tab.mouse.down(), () => tab.mouse.up());
    await tab.click('#quick-load');
    const loaded = await tab.evaluate(() => window.crunchlet.recording());
    assert.deepEqual(keyLinesOf(loaded), keyLinesOf(save));
    await tab.focus('#screen');
    await steer(tab, 'ArrowRight');
    const recorded = await tab.evaluate(() => window.crunchlet.recording());
    assert.match(recorded, /^# rewound 1 time, loaded 1 save$/m);
    assert.deepEqual(keyLinesOf(recorded).slice(0, keyLinesOf(save).length), keyLinesOf(save));
    const replayed = await replaysAsNative(tab, recorded, 'played.keys');
    assert.equal(replayed.status, 0, replayed.message);
    const help = await tab.$eval('#help', (dialog) => dialog.textContent);
    for (const key of ['Alt+R', 'Alt+Q', 'Alt+L', 'Alt+N', 'Alt+[', 'Alt+]', 'Alt+X']) assert.ok(help.includes(key), key);
  } finally {
    await tab.evaluate(() => localStorage.clear());
    await tab.close();
  }
});

test('a game played with run-ahead 1 records the keys the game read, as it would without', async () => {
  const tab = await openWithSettings({ 'run-ahead': 1 });
  try {
    assert.equal(await tab.$eval('#run-ahead', (list) => list.value), '1');
    await intoPlay(tab);
    await steer(tab, 'ArrowLeft');
    await steer(tab, 'ArrowUp');
    const recorded = await tab.evaluate(() => window.crunchlet.recording());
    const replayed = await replaysAsNative(tab, recorded, 'played.keys');
    assert.equal(replayed.status, 0, replayed.message);
    // Replayed in real time, ahead as well, the game reads the same keys at the same reads.
    await tab.evaluate((body) => window.crunchlet.playScript(body, 'played.keys'), recorded);
    await waitFor(async () => /^The replay ended/.test((await state(tab)).message), 'the end of the replay', 60000);
    const again = await tab.evaluate(() => window.crunchlet.recording());
    assert.deepEqual(keyLinesOf(again), keyLinesOf(recorded));
    assert.ok(keyLinesOf(recorded).length >= 3);
  } finally {
    await tab.evaluate(() => localStorage.clear());
    await tab.close();
  }
});

test('a quick save is kept from one visit to the next, and downloads as a key script', async () => {
  const tab = await openPage(browser, site.url);
  try {
    await intoPlay(tab);
    await tab.click('#quick-save');
    const save = await waitFor(() => storedSave(tab), 'the quick save');
    await tab.reload();
    await tab.evaluate(() => window.crunchlet.started);
    assert.equal(await storedSave(tab), save);
    await tab.evaluate(() => {
      window.downloaded = [];
      HTMLAnchorElement.prototype.click = function click() { window.downloaded.push({ name: this.download, href: this.href }); };
    });
    await tab.click('#download-save');
    const [file] = await waitFor(() => tab.evaluate(() => window.downloaded.length && window.downloaded), 'the download');
    assert.match(file.name, /\.keys$/);
    assert.equal(await tab.evaluate((href) => fetch(href).then((answer) => answer.text()), file.href), save);
    await waitFor(async () => (await state(tab)).keyboardReads > 0, 'the menu');
    await chord(tab, 'Alt', 'l');
    await waitFor(async () => (await recordedKeys(tab)).length === keyLinesOf(save).length, 'the save loaded');
    assert.deepEqual(keyLinesOf(await tab.evaluate(() => window.crunchlet.recording())), keyLinesOf(save));
  } finally {
    await tab.evaluate(() => localStorage.clear());
    await tab.close();
  }
});

test('a linked replay\'s bar pauses, steps, seeks and fast-forwards, each landing as playing there does', async () => {
  const script = await readFile(join(repoRoot, 'demos/whole-game.keys'), 'utf8');
  const tab = await openPage(browser, await page.evaluate((text) => window.crunchlet.linkOf(text), script));
  const place = async () => {
    const now = await state(tab);
    return { read: now.read, where: await tab.$eval('#replay-where', (where) => where.textContent) };
  };
  // Where the replay stands after `move`, once it moved from where it stood.
  const moved = async (move, what) => {
    const before = (await state(tab)).read;
    await move();
    return waitFor(async () => {
      const now = await state(tab);
      return now.read !== before && now.scrubPace === 0 && now;
    }, what);
  };
  const showsNativePictureAt = async (read) => {
    const expected = await nativePictureAt(script, read);
    await waitFor(async () => {
      const shown = indexedPixels(Buffer.from(await tab.evaluate(() => window.crunchlet.screenshot()), 'base64'));
      const native = indexedPixels(expected);
      return Buffer.from(shown.pixels).equals(Buffer.from(native.pixels)) && shown;
    }, `the picture at read ${read}`);
    assertSamePicture(Buffer.from(await tab.evaluate(() => window.crunchlet.screenshot()), 'base64'), expected, `read ${read}`);
  };
  const slideTo = (read) => tab.$eval('#replay-place', (slider, value) => {
    slider.value = String(value);
    slider.dispatchEvent(new Event('input'));
  }, read);
  try {
    await waitFor(() => tab.$eval('#replay', (bar) => !bar.hidden), 'the replay bar');
    await tab.click('#replay-pause');
    assert.equal(await tab.$eval('#replay-pause', (button) => button.getAttribute('aria-pressed')), 'true');
    assert.equal((await state(tab)).paused, true);
    const { lastRead } = await state(tab);
    assert.equal(lastRead, 8433);
    for (const read of [2000, 700]) {
      await slideTo(read);
      const said = new RegExp(`^read ${read} of ${lastRead}, \\d+:\\d\\d$`);
      await waitFor(async () => {
        const now = await place();
        return now.read === read && said.test(now.where);
      }, `read ${read} said`);
      await showsNativePictureAt(read);
    }
    const stepped = await moved(() => tab.click('#replay-step'), 'a step');
    assert.equal(stepped.read, 701);
    await showsNativePictureAt(701);
    assert.equal((await moved(() => chord(tab, 'Alt', 'n'), 'a step by its key')).read, 702);
    const on = await moved(() => tab.click('#replay-on'), '10 s on');
    assert.ok(on.gameTime > stepped.gameTime + 9000, JSON.stringify(on));
    const back = await moved(() => tab.click('#replay-back'), '10 s back');
    assert.ok(back.read < on.read, JSON.stringify(back));
    await tab.click('#replay-faster');
    await waitFor(async () => (await state(tab)).read > back.read + 20, 'the fast-forward');
    assert.match(await tab.$eval('#replay-faster', (button) => button.textContent), /4x/);
    await tab.click('#replay-faster');
    assert.equal((await state(tab)).scrubPace, 16);
    await tab.click('#replay-faster');
    await waitFor(() => tab.$eval('#replay-faster', (button) => button.getAttribute('aria-pressed') === 'false'),
      'the fast-forward off');
    await tab.click('#replay-pause');
    await waitFor(async () => !(await state(tab)).paused, 'the replay playing on');
  } finally {
    await tab.close();
  }
});

test('help is one click away, with the keys, the buttons and the flashing note; a link describes the game', async () => {
  const tab = await openPage(browser, site.url);
  try {
    const meta = await tab.evaluate(() => Object.fromEntries(['description', 'theme-color', 'og:image', 'og:title']
      .map((name) => [name, document.querySelector(`meta[name="${name}"], meta[property="${name}"]`)?.content || ''])));
    for (const [name, content] of Object.entries(meta)) assert.ok(content, `${name} meta`);
    await tab.click('#help-button');
    const help = await tab.$eval('#help', (dialog) => dialog.open && dialog.textContent);
    for (const words of [/arrow keys/, /Pause/, /Share/, /Save keys/, /flash/i, /F5/]) assert.match(help, words);
    await tab.keyboard.press('Escape');
    assert.equal(await tab.$eval('#help', (dialog) => dialog.open), false);
    assert.deepEqual(await recordedKeys(tab), [], 'the help\'s keys are not the game\'s');
  } finally {
    await tab.close();
  }
});

for (const name of browserNames) {
  describe(name, () => {
    before(async () => {
      site = await serveSite();
      opened = await launchBrowser(name);
      ({ browser } = opened);
      browserName = name;
      page = await openPage(browser, site.url);
    });
    after(async () => {
      await opened?.close();
      site?.close();
    });
    for (const { name: title, body } of tests) nodeTest(title, body);
  });
}
