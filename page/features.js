// What the page uses that a browser may lack, and what the page goes without then; the game
// itself needs none of them, so it plays on.
const needs = [
  { has: (w) => typeof w.CompressionStream === 'function' && typeof w.DecompressionStream === 'function',
    name: 'CompressionStream', without: 'screenshots and shared links', controls: ['screenshot', 'share'] },
  { has: (w) => typeof w.AudioWorkletNode === 'function', name: 'AudioWorklet', without: 'sound', controls: [] },
  { has: (w) => typeof w.navigator.getGamepads === 'function', name: 'the Gamepad API', without: 'game controllers',
    controls: [] },
  { has: (w) => Boolean(w.document.fullscreenEnabled), name: 'full screen', without: 'full screen',
    controls: ['fullscreen'] },
];

// The needs `w` (a window) does not meet, each with its name, what goes without it, and the
// ids of the toolbar's controls that cannot work then.
export function missingFeatures(w) {
  return needs.filter((need) => !need.has(w));
}

// A line for the page's message box that says what the browser lacks and what goes.
export function missingNotice(missing) {
  const names = missing.map((need) => need.name).join(', ');
  const gone = missing.map((need) => need.without).join(', ');
  return `This browser lacks ${names}: the page plays on without ${gone}.`;
}
