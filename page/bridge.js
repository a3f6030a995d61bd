// The bridge to the game: the module emscripten builds (crunchlet-core.js), and the calls the
// page makes into it with texts in and out. What the page must know of the game (the screen's
// size, the script limit) comes from the game itself, never written here again.

// Starts the game; `on` answers what the game tells the page (see web_main.cpp), `on.started`
// as the session starts, before its first run, which then plays with what it chose. Resolves
// to the bridge then.
export function startGame(on) {
  return new Promise((resolve, reject) => {
    const module = {
      print: (text) => console.log(text),
      printErr: (text) => on.errorLine(text.replace(/^crunchlet: /, '')),
      onAbort: (what) => reject(new Error(String(what))),
      sessionStarted: (pointer) => {
        const bridge = new Bridge(module, pointer);
        on.started(bridge);
        resolve(bridge);
      },
      runEnded: (status, replayEnded) => on.runEnded(status, Boolean(replayEnded)),
      replayShot: (path, pixels, colours) => on.replayShot(path, pixels, colours),
    };
    createCrunchlet(module).catch(reject);
  });
}

class Bridge {
  constructor(module, session) {
    this.module = module;
    this.session = session;
    this.facts = this.answer(module._crunchlet_facts());
    this.picture = null;
  }

  // The JSON text the game handed over at `pointer`, read and freed; null for none.
  answer(pointer) {
    const text = this.handedText(pointer);
    return text === null ? null : JSON.parse(text);
  }

  // `call` with each text as a NUL-ended UTF-8 copy in the game's memory and its byte length.
  withTexts(texts, call) {
    const m = this.module;
    const copies = texts.map((text) => {
      const bytes = new TextEncoder().encode(text);
      const pointer = m._malloc(bytes.length + 1);
      m.HEAPU8.set(bytes, pointer);
      m.HEAPU8[pointer + bytes.length] = 0;
      return { pointer, length: bytes.length };
    });
    try { return call(...copies); } finally { copies.forEach(({ pointer }) => m._free(pointer)); }
  }
  text(pointer) { return pointer ? this.module.UTF8ToString(pointer) : null; }
  // The text the game handed over at `pointer`, read and freed; null for none.
  handedText(pointer) {
    try { return this.text(pointer); } finally { if (pointer) this.module._free(pointer); }
  }
  bytes(pointer, length) { return this.module.HEAPU8.slice(pointer, pointer + length); }

  get pixelCount() { return this.facts.screenWidth * this.facts.screenHeight; }

  // Goes on with the game up to the clock's time: the ms it may be left when no frame comes
  // sooner.
  advance() { return this.module._crunchlet_advance(this.session); }
  keyDown(physicalKey, key) {
    return this.withTexts([key], (k) => this.module._crunchlet_key_down(this.session, physicalKey, k.pointer)) === 1;
  }
  isGameKey(key) { return this.withTexts([key], (k) => this.module._crunchlet_is_game_key(k.pointer)) === 1; }
  keyUp(physicalKey) { this.module._crunchlet_key_up(this.session, physicalKey); }
  releaseKeys() { this.module._crunchlet_release_keys(this.session); }
  padButton(name, down) {
    this.withTexts([name], (n) => this.module._crunchlet_pad_button(this.session, n.pointer, down ? 1 : 0));
  }
  padStick(x, y) { this.module._crunchlet_pad_stick(this.session, x, y); }
  pressPause() { return this.module._crunchlet_press_pause(this.session) === 1; }
  setInactive(inactive) { return this.module._crunchlet_set_inactive(this.session, inactive ? 1 : 0) === 1; }
  title(now) { return this.text(this.module._crunchlet_title(this.session, now)); }
  notify(notice, now) {
    this.withTexts([notice], (n) => this.module._crunchlet_notify(this.session, n.pointer, now));
  }
  // The overlay when it changed: { width, height, rgba } (a size of 0: none), else null.
  overlay(now) {
    const size = this.answer(this.module._crunchlet_overlay(this.session, now));
    if (!size) return null;
    const rgba = this.bytes(this.module._crunchlet_overlay_pixels(this.session), 4 * size.width * size.height);
    return { ...size, rgba };
  }
  placeOverlay(picture, width, height) {
    return this.answer(this.module._crunchlet_place_overlay(picture.x, picture.y, picture.width,
      picture.height, width, height));
  }
  // The newest picture when there is one newer than the shown one, else null: an ImageData
  // over the game's own memory, read before the game goes on. It is made again only when that
  // memory has grown (and moved).
  present() {
    const rgba = this.module._crunchlet_present(this.session);
    if (!rgba) return null;
    const { buffer } = this.module.HEAPU8;
    const last = this.picture;
    if (!last || last.data.buffer !== buffer || last.data.byteOffset !== rgba) {
      const { screenWidth, screenHeight } = this.facts;
      this.picture = new ImageData(new Uint8ClampedArray(buffer, rgba, 4 * this.pixelCount), screenWidth, screenHeight);
    }
    return this.picture;
  }
  // The bands of rows the picture present() returned changed: an Int32Array of each band's
  // first row and the row after its last, top to bottom, read before the game goes on.
  changedBands() {
    const m = this.module;
    const count = m._crunchlet_changed_band_count(this.session);
    const at = m._crunchlet_changed_bands(this.session) / Int32Array.BYTES_PER_ELEMENT;
    return m.HEAP32.subarray(at, at + 2 * count);
  }
  shownPixels() { return this.bytes(this.module._crunchlet_shown_pixels(this.session), this.pixelCount); }
  shownColours() { return this.bytes(this.module._crunchlet_shown_colours(this.session), this.facts.colourBytes); }
  placeScreen(mode, width, height) {
    return this.withTexts([mode], (m) => this.answer(this.module._crunchlet_place_screen(m.pointer, width, height)));
  }
  // A buffer of sound into `out` (a Float32Array) at `sampleRate`; `memory` a block of the
  // game's memory at least as large, from allocate().
  fillAudio(memory, out, sampleRate) {
    this.module._crunchlet_fill_audio(this.session, memory, out.length, sampleRate);
    out.set(this.module.HEAPF32.subarray(memory / 4, memory / 4 + out.length));
  }
  allocate(bytes) { return this.module._malloc(bytes); }
  restart() { this.module._crunchlet_restart(this.session); }
  setFix(name, on) {
    this.withTexts([name], (n) => this.module._crunchlet_set_fix(this.session, n.pointer, on ? 1 : 0));
  }
  // Shows the runs from the next on `frames` game frames ahead of themselves.
  setRunAhead(frames) { this.module._crunchlet_set_run_ahead(this.session, frames); }
  recording() { return this.text(this.module._crunchlet_recording(this.session)); }
  // The timeline's key or button `action` (rewind, step, seekBack, seekOn, fastForward)
  // pressed, or let go.
  timelineKey(action, letGo) {
    this.withTexts([action], (a) => this.module._crunchlet_timeline_key(this.session, a.pointer, letGo ? 1 : 0));
  }
  // In a replay: on or back to just before read `read`.
  seekTo(read) { this.module._crunchlet_seek_to(this.session, read); }
  // The game as it stands as a key script.
  savedGame() { return this.handedText(this.module._crunchlet_saved_game(this.session)); }
  // Plays the save `text` and plays on from it; null, or why it cannot.
  loadSave(text, name) {
    return this.withTexts([text, name], (t, n) =>
      this.handedText(this.module._crunchlet_load_save(this.session, t.pointer, t.length, n.pointer)));
  }
  // Replays `text` in real time; null, or why it cannot.
  playScript(text, name) {
    return this.withTexts([text, name], (t, n) =>
      this.text(this.module._crunchlet_play_script(this.session, t.pointer, t.length, n.pointer)));
  }
  // Replays `text` on the headless rules at once: { status, playFrames, clock }.
  replay(text, name) {
    return this.withTexts([text, name], (t, n) =>
      this.answer(this.module._crunchlet_replay(t.pointer, t.length, n.pointer)));
  }
  runState() { return this.answer(this.module._crunchlet_run_state(this.session)); }
  // The stored settings as the settings file's lines, read by its rules.
  readSettings(lines) { return this.withTexts([lines], (l) => this.answer(this.module._crunchlet_read_settings(l.pointer))); }
}
