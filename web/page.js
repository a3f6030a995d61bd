'use strict';
// The page around the game: the canvas and its scaling, keys, touch and pad, sound, pause,
// the toolbar, settings, errors, and window.crunchlet for replays and tests.
(() => {
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const message = $('message');
  const screenWidth = 320;
  const screenHeight = 200;
  const scalingModes = ['sharp', 'integer', 'nearest'];

  function say(text, fault = false) {
    message.textContent = text;
    message.className = fault ? 'fault' : '';
    message.hidden = !text;
  }
  function fail(text) {
    say(text, true);
    console.error(text);
  }
  window.addEventListener('error', (event) => fail(`Something went wrong: ${event.message}`));
  window.addEventListener('unhandledrejection', (event) =>
    fail(`Something went wrong: ${event.reason && event.reason.message || event.reason}`));

  // Settings, kept in the browser's storage; a browser that keeps none plays with the defaults.
  const settingsKey = 'crunchlet.settings';
  const settings = { scaling: 'sharp', volume: 100, muted: false, pauseWhenAway: true,
    fixGhostTrails: false };
  try {
    Object.assign(settings, JSON.parse(localStorage.getItem(settingsKey) || '{}'));
  } catch (error) { /* none kept, or not readable: the defaults stand */ }
  if (!scalingModes.includes(settings.scaling)) settings.scaling = 'sharp';
  function saveSettings() {
    try { localStorage.setItem(settingsKey, JSON.stringify(settings)); } catch (error) { /* none */ }
  }

  if (typeof WebAssembly !== 'object' || typeof createCrunchlet !== 'function') {
    fail('This browser cannot run Crunchlet: it needs WebAssembly, which it does not have or has turned off.');
    return;
  }

  let game = null;      // the module, once the game runs
  let session = 0;      // the game's session in the module's memory
  let stderr = null;    // lines collected while a replay runs
  let replayShots = [];
  let startedResolve;
  const started = new Promise((resolve) => { startedResolve = resolve; });

  const config = {
    print: (text) => console.log(text),
    printErr: (text) => {
      if (stderr) stderr.push(text); else fail(text.replace(/^crunchlet: /, ''));
    },
    onAbort: (what) => fail(`The game stopped: ${what}`),
    // Called as the game starts, before its first run, which then plays with the fixes chosen.
    sessionStarted: (pointer) => {
      game = config;
      session = pointer;
      applyFixes();
      startedResolve();
      setTimeout(wake, 0);
    },
    runEnded: (status) => {
      if (status === 0) say('The game is over. Press a key or click to play again.');
    },
    replayShot: (path, pixels, colours) => {
      replayShots.push({ file: path, pixels: game.HEAPU8.slice(pixels, pixels + screenWidth * screenHeight),
        colours: game.HEAPU8.slice(colours, colours + 768) });
    },
  };
  createCrunchlet(config).catch((error) => fail(`Crunchlet could not start: ${error.message || error}`));

  // The game hands the thread back wherever it would rest, saying for how long; this timer
  // gives it back.
  function wake() {
    setTimeout(wake, game._crunchlet_wake(session));
  }

  // The mends the player chose, as key scripts name them; a game takes them as it starts.
  function applyFixes() {
    withStrings(['ghost-trails'], (name) => game._crunchlet_set_fix(session, name, settings.fixGhostTrails ? 1 : 0));
  }
  function withStrings(texts, call) {
    const pointers = texts.map((text) => {
      const size = game.lengthBytesUTF8(text) + 1;
      const pointer = game._malloc(size);
      game.stringToUTF8(text, pointer, size);
      return pointer;
    });
    try { return call(...pointers); } finally { pointers.forEach((pointer) => game._free(pointer)); }
  }
  function download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
  function stamp() {
    return new Date().toISOString().replace(/\..*/, '').replace(/[-:]/g, '').replace('T', '-');
  }

  // The picture: the screen's pixels on a canvas of its own, placed on the page's canvas in
  // real pixels as the window places it (the placement comes from the game's own code).
  const screen = document.createElement('canvas');
  screen.width = screenWidth;
  screen.height = screenHeight;
  const screenContext = screen.getContext('2d');
  const image = screenContext.createImageData(screenWidth, screenHeight);
  const prescaled = document.createElement('canvas');
  const context = canvas.getContext('2d', { alpha: false });
  let placementMemory = 0;

  function draw() {
    const width = Math.max(1, Math.round(canvas.clientWidth * devicePixelRatio));
    const height = Math.max(1, Math.round(canvas.clientHeight * devicePixelRatio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    context.fillStyle = '#000';
    context.fillRect(0, 0, width, height);
    if (!game) return;
    if (!placementMemory) placementMemory = game._malloc(7 * 4);
    game._crunchlet_place_screen(scalingModes.indexOf(settings.scaling), width, height, placementMemory);
    const [prescaleX, prescaleY, x, y, w, h, smoothed] =
      game.HEAP32.subarray(placementMemory / 4, placementMemory / 4 + 7);
    let source = screen;
    if (prescaleX > 1 || prescaleY > 1) {
      prescaled.width = screenWidth * prescaleX;
      prescaled.height = screenHeight * prescaleY;
      const prescaledContext = prescaled.getContext('2d');
      prescaledContext.imageSmoothingEnabled = false;
      prescaledContext.drawImage(screen, 0, 0, prescaled.width, prescaled.height);
      source = prescaled;
    }
    context.imageSmoothingEnabled = smoothed === 1;
    context.imageSmoothingQuality = 'low';
    context.drawImage(source, x, y, w, h);
  }
  new ResizeObserver(draw).observe(canvas);

  let pad = null;
  function frame() {
    if (game) {
      showTitle();
      pollGamepads();
      const rgba = game._crunchlet_present(session);
      if (rgba) {
        image.data.set(game.HEAPU8.subarray(rgba, rgba + 4 * screenWidth * screenHeight));
        screenContext.putImageData(image, 0, 0);
        draw();
      }
    }
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);

  // Keys: what each key of the page's keyboard types on the game's, as in the window.
  const extendedKeys = { ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71,
    End: 79, PageUp: 73, PageDown: 81, Insert: 82, Delete: 83 };
  for (let n = 1; n <= 10; n++) extendedKeys[`F${n}`] = 58 + n;
  const characterKeys = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };
  function keystrokeOf(key) {
    if (key in extendedKeys) return [0, extendedKeys[key]];
    if (key in characterKeys) return [characterKeys[key], 0];
    if (key.length === 1 && key >= ' ' && key <= '~') return [key.charCodeAt(0), 0];
    return null;
  }
  const physicalKeys = new Map();
  function physicalKeyOf(name) {
    if (!physicalKeys.has(name)) physicalKeys.set(name, physicalKeys.size + 1);
    return physicalKeys.get(name);
  }
  function press(name, key) {
    const stroke = keystrokeOf(key);
    if (!stroke || !game) return false;
    startSound();
    game._crunchlet_key_down(session, physicalKeyOf(name), stroke[0], stroke[1]);
    if (!message.classList.contains('fault')) say('');
    return true;
  }
  function release(name) {
    if (game) game._crunchlet_key_up(session, physicalKeyOf(name));
  }

  // The page's own keys, chosen not to collide with the game's or to be kept by the browser.
  const pageKeys = [
    { matches: (e) => e.key === 'Pause', action: () => togglePause() },
    { matches: (e) => e.ctrlKey && e.key.toLowerCase() === 'm', action: () => toggleMute() },
    { matches: (e) => e.altKey && e.key === 'Enter', action: () => toggleFullscreen() },
    { matches: (e) => e.ctrlKey && e.key.toLowerCase() === 's', action: () => screenshot() },
  ];
  document.addEventListener('keydown', (event) => {
    if (event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement) return;
    const pageKey = pageKeys.find((candidate) => candidate.matches(event));
    if (pageKey) {
      event.preventDefault();
      if (!event.repeat) pageKey.action();
      return;
    }
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (keystrokeOf(event.key)) event.preventDefault();
    // The game's keyboard repeats by itself, at its own rate.
    if (!event.repeat) press(event.code || event.key, event.key);
  });
  document.addEventListener('keyup', (event) => release(event.code || event.key));

  // Touch: the on-screen pad and keys press while held; a swipe on the picture taps an arrow.
  for (const button of document.querySelectorAll('#touch button')) {
    const name = `touch ${button.dataset.key}`;
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      button.setPointerCapture(event.pointerId);
      press(name, button.dataset.key);
    });
    for (const type of ['pointerup', 'pointercancel']) {
      button.addEventListener(type, () => release(name));
    }
  }
  let swipeFrom = null;
  canvas.addEventListener('touchstart', (event) => {
    const touch = event.changedTouches[0];
    swipeFrom = { x: touch.clientX, y: touch.clientY };
  }, { passive: true });
  canvas.addEventListener('touchend', (event) => {
    if (!swipeFrom) return;
    const touch = event.changedTouches[0];
    const dx = touch.clientX - swipeFrom.x;
    const dy = touch.clientY - swipeFrom.y;
    swipeFrom = null;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < 24) return;
    const key = Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'ArrowRight' : 'ArrowLeft')
      : (dy > 0 ? 'ArrowDown' : 'ArrowUp');
    press('swipe', key);
    release('swipe');
  }, { passive: true });
  canvas.addEventListener('pointerdown', () => {
    startSound();
    if (game && message.textContent.startsWith('The game is over')) {
      say('');
      game._crunchlet_restart(session);
    }
  });

  // A game controller with the standard mapping, as in the window: the d-pad and the left
  // stick the arrows, A and Start Enter, B and Back Esc, X Space.
  const padButtons = [[12, 0], [13, 1], [14, 2], [15, 3], [0, 4], [1, 5], [2, 6], [9, 7], [8, 8]];
  function pollGamepads() {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    const now = Array.from(pads).find((candidate) => candidate && candidate.connected);
    if (!now) {
      if (pad) game._crunchlet_release_keys(session);
      pad = null;
      return;
    }
    const held = padButtons.map(([index]) => Boolean(now.buttons[index] && now.buttons[index].pressed));
    const stick = [Math.round((now.axes[0] || 0) * 32767), Math.round((now.axes[1] || 0) * 32767)];
    const before = pad || { held: held.map(() => false), stick: [0, 0] };
    padButtons.forEach(([, button], at) => {
      if (held[at] !== before.held[at]) {
        startSound();
        game._crunchlet_pad_button(session, button, held[at] ? 1 : 0);
      }
    });
    if (stick[0] !== before.stick[0] || stick[1] !== before.stick[1]) {
      game._crunchlet_pad_stick(session, stick[0], stick[1]);
    }
    pad = { held, stick };
  }

  // Sound: the game's square wave, made by the game's own code buffer by buffer on its clock.
  // Browsers let a page sound only after a key or a click, so it starts at the first.
  let audio = null;
  let gain = null;
  function applyVolume() {
    if (gain) gain.gain.value = settings.muted ? 0 : settings.volume / 100;
  }
  function startSound() {
    if (audio || !game) {
      if (audio && audio.state === 'suspended') audio.resume();
      return;
    }
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext();
    const frames = 1024;
    const samples = game._malloc(frames * 4);
    const processor = audio.createScriptProcessor(frames, 0, 1);
    processor.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      game._crunchlet_fill_audio(session, samples, out.length, audio.sampleRate);
      out.set(game.HEAPF32.subarray(samples / 4, samples / 4 + out.length));
    };
    gain = audio.createGain();
    applyVolume();
    processor.connect(gain);
    gain.connect(audio.destination);
  }

  // Pause: by the player, or while the tab is hidden or the page has lost focus, as the
  // window's (the game's own pause state). Its clock stands still meanwhile, so it goes on
  // exactly where it stopped.
  let away = document.hidden;
  // A hidden tab draws no frames, so a pause there shows in its title at once.
  function showTitle() {
    const title = game._crunchlet_title(session, performance.now());
    if (title) document.title = game.UTF8ToString(title);
  }
  function showPause(paused) {
    showTitle();
    $('pause').setAttribute('aria-pressed', String(paused));
    $('pause').textContent = paused ? 'Go on' : 'Pause';
  }
  function applyPause() {
    if (game) showPause(game._crunchlet_set_inactive(session, settings.pauseWhenAway && away ? 1 : 0) === 1);
  }
  function togglePause() {
    if (game) showPause(game._crunchlet_press_pause(session) === 1);
  }
  document.addEventListener('visibilitychange', () => { away = document.hidden; applyPause(); });
  window.addEventListener('blur', () => { away = true; applyPause(); });
  window.addEventListener('focus', () => { away = document.hidden; applyPause(); });

  function toggleMute() {
    settings.muted = !settings.muted;
    saveSettings();
    applyVolume();
    $('mute').setAttribute('aria-pressed', String(settings.muted));
    $('mute').textContent = settings.muted ? 'Unmute' : 'Mute';
  }
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else $('stage').requestFullscreen().catch((error) => fail(`No full screen: ${error.message}`));
  }

  function shownPng() {
    const pixels = game._crunchlet_shown_pixels(session);
    const colours = game._crunchlet_shown_colours(session);
    return crunchletPng.encode(game.HEAPU8.slice(pixels, pixels + screenWidth * screenHeight),
      game.HEAPU8.slice(colours, colours + 768));
  }
  async function screenshot() {
    if (!game) return;
    const name = `crunchlet-${stamp()}.png`;
    download(name, await shownPng(), 'image/png');
    withStrings([name], (nameAt) => game._crunchlet_notify(session, nameAt, performance.now()));
  }
  function recording() {
    return game ? game.UTF8ToString(game._crunchlet_recording(session)) : '';
  }

  // A key script replayed in real time, the page's keys not passed on, as the window's --script.
  function playScript(text, name) {
    const fault = withStrings([text, name], (textAt, nameAt) =>
      game._crunchlet_play_script(session, textAt, nameAt));
    if (fault) {
      fail(game.UTF8ToString(fault));
      return false;
    }
    say(`Replaying ${name}`);
    return true;
  }
  async function openScript(file) {
    await started;
    playScript(await file.text(), file.name);
  }

  // The toolbar, its state from the settings.
  $('scaling').value = settings.scaling;
  $('volume').value = settings.volume;
  $('pause-hidden').checked = settings.pauseWhenAway;
  $('fix-ghost-trails').checked = settings.fixGhostTrails;
  $('mute').setAttribute('aria-pressed', String(settings.muted));
  $('mute').textContent = settings.muted ? 'Unmute' : 'Mute';
  $('pause').addEventListener('click', togglePause);
  $('mute').addEventListener('click', toggleMute);
  $('fullscreen').addEventListener('click', toggleFullscreen);
  $('screenshot').addEventListener('click', screenshot);
  $('save-keys').addEventListener('click', () =>
    download(`crunchlet-${stamp()}.keys`, recording(), 'text/plain'));
  $('open-keys').addEventListener('click', () => $('keys-file').click());
  $('keys-file').addEventListener('change', (event) => {
    if (event.target.files[0]) openScript(event.target.files[0]);
    event.target.value = '';
  });
  $('scaling').addEventListener('change', (event) => {
    settings.scaling = event.target.value;
    saveSettings();
    draw();
  });
  $('volume').addEventListener('input', (event) => {
    settings.volume = Number(event.target.value);
    saveSettings();
    applyVolume();
  });
  $('fix-ghost-trails').addEventListener('change', (event) => {
    settings.fixGhostTrails = event.target.checked;
    saveSettings();
    if (!game) return;
    applyFixes();
    say(`Ghost trails ${settings.fixGhostTrails ? 'mended' : 'as they always were'} from the next game on.`);
  });
  $('pause-hidden').addEventListener('change', (event) => {
    settings.pauseWhenAway = event.target.checked;
    saveSettings();
    applyPause();
  });
  // Buttons give the keyboard back to the game once clicked.
  for (const control of document.querySelectorAll('#bar button, #bar select, #bar input')) {
    control.addEventListener(control.tagName === 'BUTTON' ? 'click' : 'change', () => canvas.focus());
  }
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    const file = event.dataTransfer.files[0];
    if (file) openScript(file);
  });

  started.then(() => {
    applyPause();
    canvas.focus();
  });

  // For tests and tools: a key script on the headless rules, its shots as PNG files.
  window.crunchlet = {
    started,
    async replay(text, name = 'replay.keys') {
      await started;
      replayShots = [];
      stderr = [];
      const outAt = game._malloc(2 * 8);
      let status;
      let lines;
      try {
        status = withStrings([text, name], (textAt, nameAt) =>
          game._crunchlet_replay(textAt, nameAt, outAt));
      } finally {
        lines = stderr;
        stderr = null;
      }
      const [playFrames, clock] = game.HEAPF64.subarray(outAt / 8, outAt / 8 + 2);
      game._free(outAt);
      const messageText = lines.map((line) => line.replace(/^crunchlet: /, '')).join('\n');
      const shots = [];
      for (const shot of replayShots) {
        shots.push({ file: shot.file, png: crunchletPng.base64(await crunchletPng.encode(shot.pixels, shot.colours)) });
      }
      replayShots = [];
      return { status, message: messageText, playFrames, clock, shots };
    },
    playScript: async (text, name = 'script.keys') => { await started; return playScript(text, name); },
    recording,
    async screenshot() { await started; return crunchletPng.base64(await shownPng()); },
    state() {
      if (!game) return null;
      const out = game._malloc(4 * 8);
      game._crunchlet_run_state(session, out);
      const [clock, paused, playFrames, keyboardReads] = game.HEAPF64.subarray(out / 8, out / 8 + 4);
      game._free(out);
      return { clock, paused: paused === 1, playFrames, keyboardReads, message: message.hidden ? '' : message.textContent };
    },
  };
})();
