#pragma once

#include <array>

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
  // Indexed 100..108 through lettering(); record 100 stays black.
  std::array<PaletteColour, 9> letteringColours{};
  PaletteColour& lettering(int index) { return letteringColours[index - 100]; }
  const PaletteColour& lettering(int index) const { return letteringColours[index - 100]; }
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
