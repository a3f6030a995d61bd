// Keys and game controllers into the game, as in the window. The game takes keys only while
// the picture has the focus, or no control has it: a focused control keeps its own, and Tab
// and the browser's keys (F5 and the other function keys, every chord with Ctrl, Alt or Meta
// but the page's own) are the browser's. Which keys are the game's the game says.

// The game's timeline on Alt and a key where the window has Ctrl: the browser keeps Ctrl+R,
// Ctrl+L, Ctrl+N, Ctrl+B and Ctrl+F (and Ctrl+S is the page's screenshot), and lets these
// through. Alt+R is held to rewind. By the key's place (`code`): Alt changes the letter a key
// types on some keyboards.
const timelineChords = {
  KeyQ: 'quickSave', KeyL: 'quickLoad', KeyN: 'step', BracketLeft: 'seekBack', BracketRight: 'seekOn',
  KeyX: 'fastForward',
};
const rewindCode = 'KeyR';
const altChord = (event) => event.altKey && !event.ctrlKey && !event.metaKey;

// The page's own chords, which no control and no browser needs.
export function pageKeyOf(event, actions) {
  if (event.key === 'Pause') return actions.pause;
  if (event.ctrlKey && !event.altKey && event.key.toLowerCase() === 'm') return actions.mute;
  if (event.altKey && !event.ctrlKey && event.key === 'Enter') return actions.fullscreen;
  if (event.ctrlKey && !event.altKey && event.key.toLowerCase() === 's') return actions.screenshot;
  if (altChord(event) && timelineChords[event.code]) return actions[timelineChords[event.code]];
  return null;
}

export class Keyboard {
  // `canvas` the picture; `onKey()` runs as any key goes to the game; `actions` the page's own,
  // `actions.rewind(held)` as the rewind's key is pressed and let go.
  constructor(canvas, actions, onKey) {
    this.canvas = canvas;
    this.bridge = null;
    this.physicalKeys = new Map();
    this.held = new Set();
    this.rewind = actions.rewind;
    this.rewinding = false;
    document.addEventListener('keydown', (event) => {
      if (altChord(event) && event.code === rewindCode) {
        event.preventDefault();
        if (!this.rewinding) this.rewind(this.rewinding = true);
        return;
      }
      const action = pageKeyOf(event, actions);
      if (action) {
        event.preventDefault();
        if (!event.repeat) action();
        return;
      }
      if (!this.bridge || !this.gameHasFocus() || event.ctrlKey || event.altKey || event.metaKey) return;
      if (!this.bridge.isGameKey(event.key)) return;
      event.preventDefault();
      // The game's keyboard repeats by itself, at its own rate.
      if (event.repeat) return;
      onKey();
      const name = event.code || event.key;
      this.held.add(name);
      this.bridge.keyDown(this.physicalKeyOf(name), event.key);
    });
    document.addEventListener('keyup', (event) => {
      if (this.rewinding && (event.code === rewindCode || event.key === 'Alt')) this.rewind(this.rewinding = false);
      this.release(event.code || event.key);
    });
  }

  gameHasFocus() {
    const focused = document.activeElement;
    return !focused || focused === this.canvas || focused === document.body;
  }

  physicalKeyOf(name) {
    if (!this.physicalKeys.has(name)) this.physicalKeys.set(name, this.physicalKeys.size + 1);
    return this.physicalKeys.get(name);
  }

  // A key of the page's own, such as a touch control's.
  press(name, key) {
    if (!this.bridge) return false;
    this.held.add(name);
    return this.bridge.keyDown(this.physicalKeyOf(name), key);
  }

  release(name) {
    if (!this.bridge || !this.held.delete(name)) return;
    this.bridge.keyUp(this.physicalKeyOf(name));
  }

  // Every held key let go: the page lost the keyboard, and its key-ups go elsewhere.
  releaseAll() {
    this.held.clear();
    if (this.rewinding) this.rewind(this.rewinding = false);
    if (this.bridge) this.bridge.releaseKeys();
  }
}

// A game controller with the standard mapping, as in the window: the d-pad and the left stick
// the arrows, A and Start Enter, B and Back Esc, X Space. Its buttons by their places in the
// standard mapping.
const standardButtons = { up: 12, down: 13, left: 14, right: 15, a: 0, b: 1, x: 2, start: 9, back: 8 };
const stickRange = 32767;

export class Gamepads {
  constructor(onButton) {
    this.onButton = onButton;
    this.before = null;
  }

  poll(bridge) {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    const now = Array.from(pads).find((candidate) => candidate && candidate.connected);
    if (!now) {
      if (this.before) bridge.releaseKeys();
      this.before = null;
      return;
    }
    const held = {};
    for (const [name, index] of Object.entries(standardButtons)) {
      held[name] = Boolean(now.buttons[index] && now.buttons[index].pressed);
    }
    const stick = [Math.round((now.axes[0] || 0) * stickRange), Math.round((now.axes[1] || 0) * stickRange)];
    const before = this.before || { held: {}, stick: [0, 0] };
    for (const name of Object.keys(standardButtons)) {
      if (held[name] === Boolean(before.held[name])) continue;
      this.onButton();
      bridge.padButton(name, held[name]);
    }
    if (stick[0] !== before.stick[0] || stick[1] !== before.stick[1]) bridge.padStick(stick[0], stick[1]);
    this.before = { held, stick };
  }
}
