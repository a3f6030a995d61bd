// The page around the game: its parts wired together, and window.crunchlet for replays, tests
// and tools. See docs/architecture.md ("The page").
import { startGame } from './bridge.js';
import { download, uniqueName } from './downloads.js';
import { missingFeatures, missingNotice } from './features.js';
import { Gamepads, Keyboard } from './input.js';
import { GameLoop } from './loop.js';
import { Messages, startFailure } from './messages.js';
import { wireTouch } from './pad.js';
import { Painter } from './painter.js';
import { base64, encodePng } from './png.js';
import { loadSettings, saveSettings } from './settings.js';
import { hasScript, linkOf, scriptOf } from './share.js';
import { Sound } from './sound.js';
import { showPressed, wireToolbar } from './toolbar.js';

const $ = (id) => document.getElementById(id);
const canvas = $('screen');
const stage = $('stage');
const messages = new Messages($('message'), $('message-text'), $('dismiss'));
const missing = missingFeatures(window);
const lacking = (id) => missing.some((need) => need.controls.includes(id));

let bridge = null;
let startFailed = false;
let settings = null;
let replayLines = null;  // the game's error lines while a replay runs
let replayShots = [];
let runOver = false;     // a run ended and the next waits for a key or a click

function fail(text) {
  // Once the game could not start, that is what the page says, not what followed from it.
  if (startFailed) return;
  messages.show(text, 'fault');
  if (bridge) bridge.notify(text, performance.now());
}
window.addEventListener('error', (event) => fail(`Something went wrong: ${event.message}`));
window.addEventListener('unhandledrejection', (event) =>
  fail(`Something went wrong: ${event.reason && event.reason.message || event.reason}`));

const sound = new Sound();
const startSound = () => sound.start(bridge);
function applyVolume() { sound.setLoudness(settings.mute ? 0 : settings.volume / 100); }

// A key or a click after a run ended starts the next (the game's side sees to the key).
function nextGame() {
  startSound();
  if (messages.kind === 'info') messages.clear();
  if (!runOver) return;
  runOver = false;
  messages.clear();
}

// The game's timeline, as the window's keys move it: a held rewind, a replay's step, seeks and
// fast-forward, and one quick save kept in the browser, which also downloads as a key script.
const quickSaveKey = 'crunchlet.quick-save';
const timelineKey = (action) => () => { if (bridge) bridge.timelineKey(action, false); };
function quickSave() {
  if (!bridge) return;
  const text = bridge.savedGame();
  if (!text) return;
  try {
    localStorage.setItem(quickSaveKey, text);
  } catch (error) {
    fail(`No save: ${error.message}`);
    return;
  }
  bridge.notify('saved in the browser', performance.now());
}
function storedSave() {
  const text = localStorage.getItem(quickSaveKey);
  if (!text) bridge.notify('no save to load: save first', performance.now());
  return text;
}
function quickLoad() {
  const text = bridge && storedSave();
  if (!text) return;
  const fault = bridge.loadSave(text, 'the quick save');
  if (fault) fail(fault);
}
function downloadSave() {
  const text = bridge && storedSave();
  if (text) download(uniqueName('keys'), text, 'text/plain');
}

const actions = {
  pause: () => { if (bridge) showPause(bridge.pressPause()); },
  rewind: (held) => { if (bridge) bridge.timelineKey('rewind', !held); },
  quickSave,
  quickLoad,
  downloadSave,
  step: () => {
    if (!bridge) return;
    bridge.timelineKey('step', false);
    showPause(bridge.runState().paused);
  },
  seekBack: timelineKey('seekBack'),
  seekOn: timelineKey('seekOn'),
  fastForward: timelineKey('fastForward'),
  mute: toggleMute,
  fullscreen: () => { if (!lacking('fullscreen')) toggleFullscreen(); },
  screenshot: () => { if (!lacking('screenshot')) screenshot(); },
  saveKeys: () => { if (bridge) download(uniqueName('keys'), bridge.recording(), 'text/plain'); },
  openKeys: () => $('keys-file').click(),
  help: () => $('help').showModal(),
  share,
};
const keyboard = new Keyboard(canvas, actions, nextGame);
const gamepads = new Gamepads(nextGame);

// Pause: by the player, or while the tab is hidden or the page has lost focus, as the
// window's (the game's own pause state). Its clock stands still meanwhile. Keys held as the
// page loses the keyboard are let go: their key-ups never come.
let away = document.hidden;
function showTitle() {
  const title = bridge.title(performance.now());
  if (title) document.title = title;
}
function showPause(paused) {
  showTitle();
  stage.classList.toggle('paused', paused);
  showPressed($('pause'), paused, ['Pause', 'Go on']);
  showPressed($('replay-pause'), paused, ['Pause', 'Play']);
}
function applyPause() {
  if (bridge) showPause(bridge.setInactive(settings['pause-when-inactive'] && away));
}
function awayChanged(now) {
  away = now;
  if (away) keyboard.releaseAll();
  applyPause();
}
document.addEventListener('visibilitychange', () => awayChanged(document.hidden));
window.addEventListener('blur', () => awayChanged(true));
window.addEventListener('focus', () => awayChanged(document.hidden));

function toggleMute() {
  if (!bridge) return;
  settings.mute = !settings.mute;
  saved('mute');
}
function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else stage.requestFullscreen().catch((error) => fail(`No full screen: ${error.message}`));
}

function shownPng() {
  return encodePng(bridge.shownPixels(), bridge.shownColours(), bridge.facts.screenWidth, bridge.facts.screenHeight);
}
async function screenshot() {
  if (!bridge) return;
  const name = uniqueName('png');
  download(name, await shownPng(), 'image/png');
  bridge.notify(name, performance.now());
}

// A key script replayed in real time, the player's keys not passed on until it runs out.
function playScript(text, name) {
  const fault = bridge.playScript(text, name);
  if (fault) {
    fail(fault);
    return false;
  }
  openedScript = text;
  runOver = false;
  messages.clear();
  return true;
}
async function openScript(file) {
  await started;
  if (file.size > bridge.facts.mostScriptBytes) {
    fail(`${file.name}: larger than ${bridge.facts.mostScriptBytes >> 20} MiB, more than a key script can be`);
    return;
  }
  playScript(await file.text(), file.name);
}
$('keys-file').addEventListener('change', (event) => {
  if (event.target.files[0]) openScript(event.target.files[0]);
  event.target.value = '';
});
document.addEventListener('dragover', (event) => event.preventDefault());
document.addEventListener('drop', (event) => {
  event.preventDefault();
  const file = event.dataTransfer.files[0];
  if (file) openScript(file);
});

// Share: the script of the game so far, or of the one opened while it still replays, as a
// link in the address and on the clipboard; opening such a link replays it, then hands over.
let openedScript = null;
async function share() {
  if (!bridge || lacking('share')) return;
  const replaying = openedScript && bridge.runState().replaying;
  const link = await linkOf(replaying ? openedScript : bridge.recording());
  history.replaceState(null, '', link);
  try {
    await navigator.clipboard.writeText(link);
    bridge.notify('link copied', performance.now());
  } catch {
    messages.show(`The link to this game (the address above):\n${link}`, 'info');
  }
}
async function playLink() {
  if (!hasScript(location.hash)) return;
  try {
    playScript(await scriptOf(location.hash, bridge.facts.mostScriptBytes), 'shared link');
  } catch (error) {
    fail(error.message);
  }
}
window.addEventListener('hashchange', () => started.then(playLink));

// What a changed setting does, once kept.
function saved(name) {
  saveSettings(settings);
  const now = performance.now();
  if (name === 'volume' || name === 'mute') {
    applyVolume();
    showPressed($('mute'), settings.mute, ['Mute', 'Unmute']);
    bridge.notify(settings.mute ? 'sound off' : `sound on, volume ${settings.volume}`, now);
  } else if (name === 'scaling') {
    painter.draw();
  } else if (name === 'pause-when-inactive') {
    applyPause();
  } else if (name === 'run-ahead') {
    bridge.setRunAhead(Number(settings[name]));
    bridge.notify(`run-ahead ${settings[name]} from the next game`, now);
  } else if (name.startsWith('fix-')) {
    bridge.setFix(name.slice('fix-'.length), settings[name]);
    bridge.notify(`${name}: ${settings[name] ? 'on' : 'off'} from the next game`, now);
  }
}

// Play is under way while its frames go on; between them (a menu, a "press any key", the
// pause after a life) a tap on the picture is a key.
const stillPlay = 500;
let playFrames = 0;
let playFramesChanged = -Infinity;
function waitingForKey() {
  if (!bridge) return false;
  const state = bridge.runState();
  return state.awaitingKeystroke || (!state.paused && performance.now() - playFramesChanged > stillPlay);
}
// The replay bar: shown while an opened or linked replay plays, with where it stands.
const replayBar = $('replay');
const place = $('replay-place');
let placeHeld = false;  // the slider, while the player drags it
const clockText = (ms) => {
  const seconds = Math.floor(ms / 1000);
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
};
function showReplay(state) {
  const shown = state.replaying && state.lastRead > 0;
  if (replayBar.hidden === shown) replayBar.hidden = !shown;
  if (!shown) return;
  place.max = String(state.lastRead);
  if (!placeHeld) place.value = String(state.read);
  const where = `read ${state.read} of ${state.lastRead}, ${clockText(state.gameTime)}`;
  if ($('replay-where').textContent !== where) $('replay-where').textContent = where;
  const faster = $('replay-faster');
  showPressed(faster, state.scrubPace > 0, ['Fast-forward', `Fast-forward ${state.scrubPace}x`]);
}
place.addEventListener('pointerdown', () => { placeHeld = true; });
place.addEventListener('pointerup', () => { placeHeld = false; });
place.addEventListener('input', () => { if (bridge) bridge.seekTo(Number(place.value)); });
// A button held down rewinds while it is held, by pointer or by Space and Enter.
function wireHeld(button, held) {
  let down = false;
  const set = (now) => {
    if (down === now) return;
    down = now;
    held(now);
  };
  button.addEventListener('pointerdown', (event) => {
    button.setPointerCapture?.(event.pointerId);
    set(true);
  });
  for (const end of ['pointerup', 'pointercancel', 'lostpointercapture', 'blur']) {
    button.addEventListener(end, () => set(false));
  }
  button.addEventListener('keydown', (event) => {
    if (event.key !== ' ' && event.key !== 'Enter') return;
    event.preventDefault();
    set(true);
  });
  button.addEventListener('keyup', (event) => { if (event.key === ' ' || event.key === 'Enter') set(false); });
}
wireHeld($('rewind'), actions.rewind);
for (const button of replayBar.querySelectorAll('button[data-action]')) {
  button.addEventListener('click', () => actions[button.dataset.action]());
}

const painter = new Painter(canvas, () => settings.scaling);
const loop = new GameLoop(painter, () => {
  showTitle();
  gamepads.poll(bridge);
  const state = bridge.runState();
  showReplay(state);
  if (state.playFrames !== playFrames) {
    playFrames = state.playFrames;
    playFramesChanged = performance.now();
  }
  stage.classList.toggle('choosing', state.playFrames === 0);
});
// Once the game shows, the page's files are kept for a visit with no network, and the page
// can be installed; not sooner, so that keeping them never slows the first visit.
loop.onFirstPicture = () => {
  $('loading').hidden = true;
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js').catch((error) => console.warn(`No offline play: ${error.message}`));
  }
};

canvas.addEventListener('pointerdown', () => {
  if (runOver && bridge) bridge.restart();
  nextGame();
});
wireTouch({
  pad: $('pad'), keys: $('touch-keys'), canvas, keyboard, onTouch: nextGame,
  waitingForKey,
});

// Without WebAssembly there is no game to start, and the page says so.
const canRun = typeof WebAssembly === 'object';
if (!canRun) {
  $('loading').hidden = true;
  messages.show('This browser cannot run Crunchlet: it needs WebAssembly, which it does not have or has turned off.', 'fault');
}
const started = !canRun ? new Promise(() => {}) : startGame({
  errorLine: (line) => {
    if (replayLines) replayLines.push(line);
    else if (bridge) fail(line);
    else console.error(line);
  },
  // Before the first run: it plays with the settings' fixes and run-ahead.
  started: (game) => {
    bridge = game;
    const loaded = loadSettings(game);
    settings = loaded.settings;
    for (const [name, on] of Object.entries(settings)) {
      if (name.startsWith('fix-')) game.setFix(name.slice('fix-'.length), on);
    }
    game.setRunAhead(Number(settings['run-ahead']));
    if (loaded.warnings.length) {
      messages.show(`${loaded.warnings.join('\n')}\nThose settings are back to their defaults.`, 'info');
      saveSettings(settings);
    }
  },
  runEnded: (status, replayEnded) => {
    if (status !== 0) return;
    runOver = true;
    messages.show(replayEnded ? 'The replay ended. Press a key or click to play.'
      : 'The game is over. Press a key or click to play again.', 'info');
    bridge.notify(replayEnded ? 'replay ended' : 'game over', performance.now());
  },
  replayShot: (path, pixels, colours) => {
    replayShots.push({ file: path, pixels: bridge.bytes(pixels, bridge.pixelCount),
      colours: bridge.bytes(colours, bridge.facts.colourBytes) });
  },
});
started.then(() => {
  keyboard.bridge = bridge;
  wireToolbar({ bar: $('bar'), settings, changed: saved, actions, afterChoice: () => canvas.focus() });
  for (const control of replayBar.querySelectorAll('button, input')) control.disabled = false;
  if (missing.length) {
    for (const need of missing) for (const id of need.controls) $(id).disabled = true;
    messages.show([messages.shown, missingNotice(missing)].filter(Boolean).join('\n'), 'info');
  }
  showPressed($('mute'), settings.mute, ['Mute', 'Unmute']);
  applyVolume();
  applyPause();
  loop.start(bridge);
  canvas.focus();
  playLink();
}, (error) => {
  startFailed = true;
  $('loading').hidden = true;
  messages.show(startFailure(error), 'fault');
});


// A long replay hands the tab back now and then, so that the page stays alive.
let lastYield = 0;
async function yieldNowAndThen() {
  if (performance.now() - lastYield < 16) return;
  await new Promise((resolve) => setTimeout(resolve, 0));
  lastYield = performance.now();
}
function checkedText(value, what) {
  if (typeof value !== 'string') {
    throw new TypeError(`${what} must be a text (a string), not ${value === null ? 'null' : Array.isArray(value) ? 'an array' : typeof value}`);
  }
  return value;
}

// For tests and tools: a key script on the headless rules, its shots as PNG files.
window.crunchlet = {
  started: started.then(() => undefined),
  async replay(text, name = 'replay.keys') {
    checkedText(text, 'replay(text): the key script');
    checkedText(name, 'replay(text, name): the name');
    await started;
    replayShots = [];
    replayLines = [];
    let outcome;
    let lines;
    try {
      outcome = bridge.replay(text, name);
    } finally {
      lines = replayLines;
      replayLines = null;
    }
    const shots = [];
    for (const shot of replayShots) {
      await yieldNowAndThen();
      shots.push({ file: shot.file, png: base64(await encodePng(shot.pixels, shot.colours,
        bridge.facts.screenWidth, bridge.facts.screenHeight)) });
    }
    replayShots = [];
    return { ...outcome, message: lines.join('\n'), shots };
  },
  async playScript(text, name = 'script.keys') {
    checkedText(text, 'playScript(text): the key script');
    checkedText(name, 'playScript(text, name): the name');
    await started;
    return playScript(text, name);
  },
  recording: () => (bridge ? bridge.recording() : ''),
  quickSave: () => localStorage.getItem(quickSaveKey),
  linkOf,
  async screenshot() { await started; return base64(await shownPng()); },
  state: () => (bridge ? { ...bridge.runState(), message: messages.shown } : null),
};
