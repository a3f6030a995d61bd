// Touch: the on-screen pad, which presses the arrow under the thumb and follows it as it
// slides; keys that press while held (the speed menu's digits among them, shown while no game
// is under way); a tap on the picture as the key the game waits for; a swipe on it an arrow.
const arrows = [['ArrowRight', 1, 0], ['ArrowDown', 0, 1], ['ArrowLeft', -1, 0], ['ArrowUp', 0, -1]];
// Inside this share of the pad's half width from its middle the thumb presses nothing.
const padDeadZone = 0.25;
// A touch that moves less than this many CSS pixels is a tap; more, a swipe.
const tapDistance = 24;

// The arrow a point at (dx, dy) from the pad's middle presses, of a pad `half` across its half.
export function arrowAt(dx, dy, half) {
  if (Math.hypot(dx, dy) < padDeadZone * half) return null;
  const [name] = arrows.reduce((best, arrow) =>
    (arrow[1] * dx + arrow[2] * dy > best[1] * dx + best[2] * dy ? arrow : best));
  return name;
}

export function wireTouch({ pad, keys, canvas, keyboard, onTouch, waitingForKey }) {
  let padArrow = null;
  const padName = 'touch pad';
  function follow(event) {
    const box = pad.getBoundingClientRect();
    const arrow = arrowAt(event.clientX - (box.left + box.width / 2),
      event.clientY - (box.top + box.height / 2), box.width / 2);
    if (arrow === padArrow) return;
    if (padArrow) keyboard.release(padName);
    padArrow = arrow;
    if (arrow) keyboard.press(padName, arrow);
    for (const button of pad.querySelectorAll('[data-key]')) {
      button.classList.toggle('held', button.dataset.key === arrow);
    }
  }
  function letGo() {
    padArrow = null;
    keyboard.release(padName);
    for (const button of pad.querySelectorAll('[data-key]')) button.classList.remove('held');
  }
  pad.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    pad.setPointerCapture(event.pointerId);
    onTouch();
    follow(event);
  });
  pad.addEventListener('pointermove', (event) => { if (pad.hasPointerCapture(event.pointerId)) follow(event); });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) pad.addEventListener(type, letGo);

  for (const button of keys.querySelectorAll('button[data-key]')) {
    const name = `touch ${button.dataset.key}`;
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      button.setPointerCapture(event.pointerId);
      onTouch();
      keyboard.press(name, button.dataset.key);
    });
    for (const type of ['pointerup', 'pointercancel']) button.addEventListener(type, () => keyboard.release(name));
  }

  let touchFrom = null;
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'mouse') touchFrom = { x: event.clientX, y: event.clientY };
  });
  canvas.addEventListener('pointerup', (event) => {
    if (!touchFrom) return;
    const dx = event.clientX - touchFrom.x;
    const dy = event.clientY - touchFrom.y;
    touchFrom = null;
    let key;
    if (Math.hypot(dx, dy) < tapDistance) {
      if (!waitingForKey()) return;
      key = ' ';
    } else {
      key = Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'ArrowRight' : 'ArrowLeft') : (dy > 0 ? 'ArrowDown' : 'ArrowUp');
    }
    keyboard.press('touch picture', key);
    keyboard.release('touch picture');
  });
}
