// The picture on the page's canvas in real pixels, placed and scaled as the window does it (the
// placement comes from the game's own code), with the notice over it. The canvases it draws
// through are made once and sized again only when the placement changes, and a new picture is
// drawn again only in the rows it changed, as the window's painter does: a frame costs the
// picture's changes and nothing more.

// How far beyond a band's own rows the smoothed stretch of the sharp mode reaches, in the
// canvas's pixels: the row of texels either side that each pixel is blended from.
const stretchReach = 2;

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
    this.overlay = document.createElement('canvas');
    this.overlaySize = null;
    // What the placement was worked out for; the canvas is black around the picture since.
    this.placed = null;
    // The screen's rows changed since the last drawing, [first, last) pairs; everything when
    // the placement changed since.
    this.bands = [];
    new ResizeObserver(() => this.draw()).observe(canvas);
  }

  start(bridge) {
    this.bridge = bridge;
    this.screen.width = bridge.facts.screenWidth;
    this.screen.height = bridge.facts.screenHeight;
  }

  // The newest picture (an ImageData) and the bands of rows it changed (an Int32Array of
  // [first, last) pairs): those rows copied into the screen's canvas.
  takePicture(picture, bands) {
    for (let at = 0; at < bands.length; at += 2) {
      const first = bands[at];
      const last = bands[at + 1];
      this.screenContext.putImageData(picture, 0, 0, 0, first, picture.width, last - first);
      this.bands.push(first, last);
    }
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

  // Draws what changed since the last drawing: the whole canvas when its size, the mode or the
  // notice changed, else the rows of the new pictures.
  draw() {
    const canvas = this.canvas;
    const width = Math.max(1, Math.round(canvas.clientWidth * devicePixelRatio));
    const height = Math.max(1, Math.round(canvas.clientHeight * devicePixelRatio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      this.placed = null;
    }
    if (!this.bridge) {
      this.context.fillStyle = '#000';
      this.context.fillRect(0, 0, width, height);
      return;
    }
    if (this.place(width, height)) {
      this.bands.length = 0;
      this.bands.push(0, this.screen.height);
    }
    // Each canvas drawn from is taken as it stands at its first use after a change (a copy of
    // it): all the rows are enlarged before any is stretched.
    if (this.placed.prescaled) {
      for (let at = 0; at < this.bands.length; at += 2) this.prescaleRows(this.bands[at], this.bands[at + 1]);
    }
    for (let at = 0; at < this.bands.length; at += 2) this.drawRows(this.bands[at], this.bands[at + 1]);
    this.bands.length = 0;
  }

  // Works out where the picture and the notice go on the canvas, when the canvas, the mode or
  // the notice changed since: the canvas is black then, the prescaled canvas sized, and the
  // result true.
  place(width, height) {
    const mode = this.scaling();
    const placed = this.placed;
    if (placed && placed.mode === mode && placed.width === width && placed.height === height) return false;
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
      if (this.prescaled.width !== prescaledWidth) this.prescaled.width = prescaledWidth;
      if (this.prescaled.height !== prescaledHeight) this.prescaled.height = prescaledHeight;
    }
    return true;
  }

  // The screen's rows `first` to `last` (not included) drawn on the canvas, with the notice
  // where it lies over them. Only the canvas's rows they reach are drawn, and those exactly as
  // a drawing of the whole picture draws them: the whole is drawn through a clip.
  drawRows(first, last) {
    const { placement, overlay, prescaled } = this.placed;
    const context = this.context;
    const rowHeight = placement.height / this.screen.height;
    const top = Math.floor(placement.y + first * rowHeight) - stretchReach;
    const bottom = Math.ceil(placement.y + last * rowHeight) + stretchReach;
    const source = prescaled ? this.prescaled : this.screen;
    context.save();
    context.beginPath();
    context.rect(0, top, this.canvas.width, bottom - top);
    context.clip();
    context.imageSmoothingEnabled = placement.smoothed;
    context.imageSmoothingQuality = 'low';
    context.drawImage(source, placement.x, placement.y, placement.width, placement.height);
    if (overlay) {
      context.imageSmoothingEnabled = false;
      context.drawImage(this.overlay, overlay.x, overlay.y, overlay.width, overlay.height);
    }
    context.restore();
  }

  // The screen's rows `first` to `last` (not included) enlarged by whole pixels.
  prescaleRows(first, last) {
    const { prescaleX, prescaleY } = this.placed.placement;
    const { width } = this.screen;
    this.prescaledContext.imageSmoothingEnabled = false;
    this.prescaledContext.drawImage(this.screen, 0, first, width, last - first,
      0, first * prescaleY, width * prescaleX, (last - first) * prescaleY);
  }
}
