// The page's loop: at each animation frame the game goes on up to the clock's time, with the
// keys that came in since (they went into its key queue as they came), and a changed picture or
// notice is drawn in that same frame. No timer stands between a key and its picture. A hidden
// tab gets no frames: the game's own rests time it then, on the page's timers, which the browser
// slows down there as it does (the game is paused meanwhile unless the player chose otherwise).
export class GameLoop {
  // `painter` draws on the canvas; `beforeFrame(bridge)` runs at each frame before the game
  // goes on (the title, the controllers).
  constructor(painter, beforeFrame) {
    this.painter = painter;
    this.beforeFrame = beforeFrame;
    this.bridge = null;
    this.drawnOnce = false;
    this.timer = null;  // while the tab is hidden
    this.onFirstPicture = () => {};
  }

  // Once the page has set it up, the first run starts at once, as a frame of its own, and its
  // first picture is drawn: the browser's first frame may be some way off.
  start(bridge) {
    this.bridge = bridge;
    this.painter.start(bridge);
    const frame = () => {
      this.frame();
      requestAnimationFrame(frame);
    };
    frame();
    document.addEventListener('visibilitychange', () => this.goOnWhileHidden());
    this.goOnWhileHidden();
  }

  frame() {
    const bridge = this.bridge;
    this.beforeFrame(bridge);
    // With run-ahead, the game goes on and then a copy of it is run on by its frames with the
    // keys held now, its picture the one taken below, the game itself left where it stands.
    bridge.advance();
    const overlay = bridge.overlay(performance.now());
    if (overlay) this.painter.takeOverlay(overlay);
    const picture = bridge.present();
    if (picture) this.painter.takePicture(picture, bridge.changedBands());
    if (overlay || picture) this.painter.draw();
    if (picture && !this.drawnOnce) {
      this.drawnOnce = true;
      this.onFirstPicture();
    }
  }

  goOnWhileHidden() {
    if (this.timer !== null || !document.hidden) return;
    const wake = () => {
      this.timer = document.hidden ? setTimeout(wake, this.bridge.advance()) : null;
    };
    this.timer = setTimeout(wake, 0);
  }
}
