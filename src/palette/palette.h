#pragma once

#include <array>

#include "palette/colours.h"
#include "platform/machine.h"

namespace crunchlet {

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

void setPaletteEntry(Machine& machine, int index, int red, int green, int blue);
PaletteColour getPaletteEntry(Machine& machine, int index);
void savePalette(Machine& machine, PaletteRecords& records);
void blackOutPalette(Machine& machine);
void setGamePalette(Machine& machine, PaletteRecords& records);
void fadeToColour(Machine& machine, int red, int green, int blue);
void fadeToSaved(Machine& machine, const PaletteRecords& records);
void flashWalls(Machine& machine, int& selector);
void restoreWallColours(Machine& machine);
void rotateLettering(PaletteRecords& records);
void applyLetteringColours(Machine& machine, const PaletteRecords& records);

}  // namespace crunchlet
