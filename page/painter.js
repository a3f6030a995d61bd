// The picture on the page's canvas in real pixels, placed and scaled as the window does it (the
// placement comes from the game's own code), with the notice over it. The canvases it draws
// through are made once and sized again only when the placement changes, so that a frame
// costs the picture's own drawing and nothing more.
export class Painter {
  constructor(canvas, scaling) {
    this.canvas = canvas;
    this.scaling = scaling;  // () => the scaling mode's name
    this.context = canvas.getContext('2d', { alpha: false });
    this.bridge = null;
    this.screen = document.createElement('canvas');
    this.screenContext = this.screen.getContext('2d', { alpha: false });
    // The sharp mode's step between: the screen enlarged by whole pixels, then smoothed.
    this.prescaled = document.createElement('canvas');
    this.prescaledContext = this.prescaled.getContext('2d', { alpha: false });
    this.prescaledIsNewest = false;
    this.overlay = document.createElement('canvas');
    this.overlaySize = null;
    // What the placement was worked out for; the canvas is black around the picture since.
    this.placed = null;
    new ResizeObserver(() => this.draw()).observe(canvas);
  }

  start(bridge) {
    this.bridge = bridge;
    this.screen.width = bridge.facts.screenWidth;
    this.screen.height = bridge.facts.screenHeight;
  }

  // The newest picture (an ImageData), copied into the screen's canvas.
  takePicture(picture) {
    this.screenContext.putImageData(picture, 0, 0);
    this.prescaledIsNewest = false;
  }

  // The notice over the picture when it changed ({ width, height, rgba }, a size of 0 for
  // none). The canvas is drawn again from black, for where it lay.
  takeOverlay(overlay) {
    this.overlaySize = overlay.width > 0 ? { width: overlay.width, height: overlay.height } : null;
    if (this.overlaySize) {
      this.overlay.width = overlay.width;
      this.overlay.height = overlay.height;
      const image = new ImageData(new Uint8ClampedArray(overlay.rgba.buffer), overlay.width, overlay.height);
      this.overlay.getContext('2d').putImageData(image, 0, 0);
    }
    this.placed = null;
  }

  draw() {
    const canvas = this.canvas;
    const width = Math.max(1, Math.round(canvas.clientWidth * devicePixelRatio));
    const height = Math.max(1, Math.round(canvas.clientHeight * devicePixelRatio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      this.placed = null;
    }
    const context = this.context;
    if (!this.bridge) {
      context.fillStyle = '#000';
      context.fillRect(0, 0, width, height);
      return;
    }
    const { placement, overlay, prescaled } = this.place(width, height);
    context.imageSmoothingEnabled = placement.smoothed;
    context.imageSmoothingQuality = 'low';
    context.drawImage(prescaled ? this.prescale() : this.screen, placement.x, placement.y, placement.width, placement.height);
    if (overlay) {
      context.imageSmoothingEnabled = false;
      context.drawImage(this.overlay, overlay.x, overlay.y, overlay.width, overlay.height);
    }
  }

  // Where the picture and the notice go on the canvas, worked out again when the canvas, the
  // mode or the notice changed: the canvas is black then, and the prescaled canvas sized.
  place(width, height) {
    const mode = this.scaling();
    const placed = this.placed;
    if (placed && placed.mode === mode && placed.width === width && placed.height === height) return placed;
    const placement = this.bridge.placeScreen(mode, width, height);
    const overlay = this.overlaySize
      && this.bridge.placeOverlay(placement, this.overlaySize.width, this.overlaySize.height);
    const prescaled = placement.prescaleX > 1 || placement.prescaleY > 1;
    this.placed = { mode, width, height, placement, overlay, prescaled };
    this.context.fillStyle = '#000';
    this.context.fillRect(0, 0, width, height);
    if (prescaled) {
      const prescaledWidth = this.screen.width * placement.prescaleX;
      const prescaledHeight = this.screen.height * placement.prescaleY;
      if (this.prescaled.width !== prescaledWidth || this.prescaled.height !== prescaledHeight) {
        this.prescaled.width = prescaledWidth;
        this.prescaled.height = prescaledHeight;
        this.prescaledIsNewest = false;
      }
    }
    return this.placed;
  }

  // The screen enlarged by whole pixels, done again only for a new picture or size.
  prescale() {
    if (!this.prescaledIsNewest) {
      this.prescaledContext.imageSmoothingEnabled = false;
      this.prescaledContext.drawImage(this.screen, 0, 0, this.prescaled.width, this.prescaled.height);
      this.prescaledIsNewest = true;
    }
    return this.prescaled;
  }
}
