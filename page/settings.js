// The settings kept in the browser, by the settings file's names, read by the settings file's
// rules (in the game's own code): a value that file would not take keeps its default, and the
// player is told. A browser that keeps nothing plays with the defaults.
const storageKey = 'crunchlet.settings';

// The stored object as the settings file's lines; what cannot be a line is told in `warnings`.
function linesOf(stored, warnings) {
  if (stored === null) return '';
  if (typeof stored !== 'object' || Array.isArray(stored)) {
    warnings.push('stored settings: not a set of name and value; the defaults stand');
    return '';
  }
  const lines = [];
  for (const [name, value] of Object.entries(stored)) {
    const text = String(value);
    if (!['string', 'number', 'boolean'].includes(typeof value) || /[\r\n]/.test(name + text)) {
      warnings.push(`stored settings: '${name}' is not a value of one line; it is passed over`);
    } else {
      lines.push(`${name} = ${text}`);
    }
  }
  return lines.join('\n');
}

// { settings, warnings }: the settings by the file's names, and what was not taken.
export function loadSettings(bridge) {
  const warnings = [];
  let stored = null;
  try {
    stored = JSON.parse(localStorage.getItem(storageKey) || 'null');
  } catch (error) {
    if (error instanceof SyntaxError) warnings.push('stored settings: cannot be read; the defaults stand');
  }
  const read = bridge.readSettings(linesOf(stored, warnings));
  warnings.push(...read.warnings);
  delete read.warnings;
  return { settings: read, warnings };
}

export function saveSettings(settings) {
  try { localStorage.setItem(storageKey, JSON.stringify(settings)); } catch { /* none kept */ }
}
