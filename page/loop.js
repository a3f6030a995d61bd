// The game's loops on the page's side: the game woken on the page's timers, and at each
// animation frame the newest picture and what lies over it drawn on the canvas.

// The game hands the thread back wherever it would rest, saying for how long; this timer gives
// it back then. The first wake starts the first run, after the page has set it up.
export function wakeGame(bridge) {
  const wake = () => setTimeout(wake, bridge.wake());
  setTimeout(wake, 0);
}

export class PictureLoop {
  // `painter` draws on the canvas; `beforeFrame(bridge)` runs at each frame before the picture
  // is taken.
  constructor(painter, beforeFrame) {
    this.painter = painter;
    this.beforeFrame = beforeFrame;
    this.bridge = null;
    this.drawnOnce = false;
    this.onFirstPicture = () => {};
  }

  start(bridge) {
    this.bridge = bridge;
    this.painter.start(bridge);
    const frame = () => {
      this.frame();
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }

  frame() {
    const bridge = this.bridge;
    this.beforeFrame(bridge);
    const overlay = bridge.overlay(performance.now());
    if (overlay) this.painter.takeOverlay(overlay);
    const picture = bridge.present();
    if (picture) this.painter.takePicture(picture);
    if (overlay || picture) this.painter.draw();
    if (picture && !this.drawnOnce) {
      this.drawnOnce = true;
      this.onFirstPicture();
    }
  }
}
