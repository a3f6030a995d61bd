// The page's message box, for what a notice over the picture cannot hold: why something
// failed, and what to do next. A fault stays until the next game or until it is dismissed;
// what the player may do next, until the next key. So it never covers the maze for a game.
export class Messages {
  constructor(box, text, dismiss) {
    this.box = box;
    this.textElement = text;
    dismiss.addEventListener('click', () => this.clear());
  }

  // `kind`: 'fault' for what went wrong, 'info' for what the player may do next.
  show(text, kind) {
    this.textElement.textContent = text;
    this.kind = kind;
    this.box.className = kind;
    this.box.hidden = false;
    if (kind === 'fault') console.error(text); else console.info(text);
  }

  clear() {
    this.box.hidden = true;
    this.textElement.textContent = '';
  }

  get shown() { return this.box.hidden ? '' : this.textElement.textContent; }
}

// Why the game could not start, in words that say what to do (a page opened from a file never
// gets this far: index.html says what to do then).
export function startFailure(error) {
  const what = String(error && error.message || error);
  if (/wasm|fetch|NetworkError/i.test(what)) {
    return 'Crunchlet could not load the game (crunchlet-core.wasm) from the server. ' +
      'Check that the page\'s files are all there, side by side, and reload the page.';
  }
  return `Crunchlet could not start: ${what}`;
}
