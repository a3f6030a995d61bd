// The palette through the colour-register ports: entries, fades, the wall flashes, the lettering.
#pragma once

#include <array>

#include "machine/machine.h"
#include "palette/colours.h"

namespace crunchlet {

// One entry's components as the game reads them back, 0..63.
struct PaletteColour {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const PaletteColour&, const PaletteColour&) = default;
};

// The game's own copies of palette colours.
struct PaletteRecords {
  std::array<PaletteColour, 256> saved{};
  // Indexed by palette entry through lettering(); the base entry's record stays black.
  std::array<PaletteColour, colour::kLetteringLast - colour::kLetteringBase + 1> letteringColours{};
  PaletteColour& lettering(int index) { return letteringColours[index - colour::kLetteringBase]; }
  const PaletteColour& lettering(int index) const {
    return letteringColours[index - colour::kLetteringBase];
  }
};

// Writes one entry through the ports 3C8h and 3C9h; the registers keep 6 bits of each component.
void setPaletteEntry(Machine& machine, int index, int red, int green, int blue);
// Reads one entry back through the ports 3C7h and 3C9h; only the read index moves.
PaletteColour getPaletteEntry(Machine& machine, int index);
// Copies all 256 entries into records.saved, the target of a later fadeToSaved.
void savePalette(Machine& machine, PaletteRecords& records);
// All 256 entries black; the pixels stay, so what is drawn next is drawn unseen until a fade.
void blackOutPalette(Machine& machine);
// Entries 0..63 the blue wall ramp, the role colours of play (the hidden text black), and
// 101..108 a ramp from red toward white and back, also kept as the lettering records. The
// other entries keep what they had.
void setGamePalette(Machine& machine, PaletteRecords& records);
// 64 passes moving every component of all 256 entries one step toward the colour; after each
// pass it waits until a picture showing it was presented, so it may throw QuitRequested.
Step<> fadeToColour(Machine& machine, int red, int green, int blue);
// The same fade, each entry toward its copy in records.saved.
Step<> fadeToSaved(Machine& machine, const PaletteRecords& records);
// Turns the selector 1 -> 2 -> 3 -> 1 and writes entries 0..63 (the floor's too) as a ramp of
// blue, green or red alone. Pixels stay: the walls change colour because their indices do.
void flashWalls(Machine& machine, int& selector);
// Entries 0..63 back to the blue ramp that flash selector 1 also writes.
void restoreWallColours(Machine& machine);
// Each lettering record 101..108 takes the next one's colour, 108 takes 101's; the palette
// itself changes only at applyLetteringColours.
void rotateLettering(PaletteRecords& records);
// Writes the lettering records into entries 100..108 (100 from the base record, black).
void applyLetteringColours(Machine& machine, const PaletteRecords& records);

}  // namespace crunchlet
