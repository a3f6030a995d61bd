// The game's loops on the page's side: the game woken on the page's timers, and at each
// animation frame the newest picture and what lies over it, drawn on the canvas in real pixels
// as the window places them (the placement comes from the game's own code).

// The game hands the thread back wherever it would rest, saying for how long; this timer gives
// it back then. The first wake starts the first run, after the page has set it up.
export function wakeGame(bridge) {
  const wake = () => setTimeout(wake, bridge.wake());
  setTimeout(wake, 0);
}

export class PictureLoop {
  // `beforeFrame(bridge)` runs at each frame before the picture is taken.
  constructor(canvas, scaling, beforeFrame) {
    this.canvas = canvas;
    this.scaling = scaling;  // () => the scaling mode's name
    this.beforeFrame = beforeFrame;
    this.context = canvas.getContext('2d', { alpha: false });
    this.bridge = null;
    this.prescaled = document.createElement('canvas');
    this.overlay = document.createElement('canvas');
    this.overlaySize = null;
    this.drawnOnce = false;
    this.onFirstPicture = () => {};
    new ResizeObserver(() => this.draw()).observe(canvas);
  }

  start(bridge) {
    this.bridge = bridge;
    const { screenWidth, screenHeight } = bridge.facts;
    this.screen = document.createElement('canvas');
    this.screen.width = screenWidth;
    this.screen.height = screenHeight;
    this.screenContext = this.screen.getContext('2d');
    this.image = this.screenContext.createImageData(screenWidth, screenHeight);
    const frame = () => {
      this.frame();
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }

  frame() {
    const bridge = this.bridge;
    this.beforeFrame(bridge);
    const now = performance.now();
    let changed = this.takeOverlay(bridge.overlay(now));
    const rgba = bridge.present();
    if (rgba) {
      this.image.data.set(rgba);
      this.screenContext.putImageData(this.image, 0, 0);
      changed = true;
    }
    if (changed) this.draw();
    if (rgba && !this.drawnOnce) {
      this.drawnOnce = true;
      this.onFirstPicture();
    }
  }

  takeOverlay(overlay) {
    if (!overlay) return false;
    this.overlaySize = overlay.width > 0 ? { width: overlay.width, height: overlay.height } : null;
    if (this.overlaySize) {
      this.overlay.width = overlay.width;
      this.overlay.height = overlay.height;
      const image = new ImageData(new Uint8ClampedArray(overlay.rgba.buffer), overlay.width, overlay.height);
      this.overlay.getContext('2d').putImageData(image, 0, 0);
    }
    return true;
  }

  draw() {
    const canvas = this.canvas;
    const width = Math.max(1, Math.round(canvas.clientWidth * devicePixelRatio));
    const height = Math.max(1, Math.round(canvas.clientHeight * devicePixelRatio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const context = this.context;
    context.fillStyle = '#000';
    context.fillRect(0, 0, width, height);
    if (!this.bridge || !this.screen) return;
    const placement = this.bridge.placeScreen(this.scaling(), width, height);
    let source = this.screen;
    if (placement.prescaleX > 1 || placement.prescaleY > 1) {
      this.prescaled.width = this.screen.width * placement.prescaleX;
      this.prescaled.height = this.screen.height * placement.prescaleY;
      const prescaledContext = this.prescaled.getContext('2d');
      prescaledContext.imageSmoothingEnabled = false;
      prescaledContext.drawImage(this.screen, 0, 0, this.prescaled.width, this.prescaled.height);
      source = this.prescaled;
    }
    context.imageSmoothingEnabled = placement.smoothed;
    context.imageSmoothingQuality = 'low';
    context.drawImage(source, placement.x, placement.y, placement.width, placement.height);
    if (this.overlaySize) {
      const at = this.bridge.placeOverlay(placement, this.overlaySize.width, this.overlaySize.height);
      context.imageSmoothingEnabled = false;
      context.drawImage(this.overlay, at.x, at.y, at.width, at.height);
    }
  }
}
