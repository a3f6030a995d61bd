// Files the page hands the player, each with a name of its own, as the window's numbered
// screenshots have.
const given = new Set();

function stamp() {
  return new Date().toISOString().replace(/\..*/, '').replace(/[-:]/g, '').replace('T', '-');
}

// `crunchlet-DATE-TIME.EXT`, with -2, -3 ... once that name was given on this page.
export function uniqueName(extension) {
  const stem = `crunchlet-${stamp()}`;
  let name = `${stem}.${extension}`;
  for (let number = 2; given.has(name); number++) name = `${stem}-${number}.${extension}`;
  given.add(name);
  return name;
}

export function download(name, bytes, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}
