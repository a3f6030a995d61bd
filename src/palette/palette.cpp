// Palette entries through the ports, the fades, the wall ramps and the lettering colours.
#include "palette/palette.h"

#include <algorithm>

#include "machine/ports.h"
#include "palette/colours.h"

namespace crunchlet {
namespace {

constexpr int kFadePasses = 64;

// The register keeps the low bits of a step past 63 or below 0, so a target outside 0..63
// wraps the component round as it would through the ports.
std::uint8_t stepToward(int current, int target) {
  if (target > current) return static_cast<std::uint8_t>(current + 1);
  if (target < current) return static_cast<std::uint8_t>(current - 1);
  return static_cast<std::uint8_t>(current);
}

// Each pass moves every component one step, so 64 passes reach any target; the host shows
// every pass, or a fade would be a jump. A pass reads each entry and writes it back stepped,
// as the game does through the ports, in one go.
template <typename TargetOf>
Step<> fade(Machine& machine, TargetOf targetOf) {
  for (int pass = 0; pass < kFadePasses; ++pass) {
    machine.screen().rewritePalette([&](int index, const Rgb6& now) {
      const PaletteColour target = targetOf(index);
      return Rgb6{stepToward(now.red, target.red), stepToward(now.green, target.green),
                  stepToward(now.blue, target.blue)};
    });
    co_await machine.showPicture();
  }
}

// Entries 0..63 as a ramp of one component: 2, 4, ... up to 63.
void writeWallRamp(Machine& machine, int component) {
  PaletteColour colour;
  int* channel[] = {&colour.blue, &colour.green, &colour.red};
  for (int i = 0; i <= colour::kWallRampLast; ++i) {
    *channel[component] = std::min(*channel[component] + 2, 63);
    setPaletteEntry(machine, i, colour.red, colour.green, colour.blue);
  }
}

}  // namespace

void setPaletteEntry(Machine& machine, int index, int red, int green, int blue) {
  machine.writePort(ports::kPaletteWriteIndex, index);
  machine.writePort(ports::kPaletteData, red & 0xFF);
  machine.writePort(ports::kPaletteData, green & 0xFF);
  machine.writePort(ports::kPaletteData, blue & 0xFF);
}

PaletteColour getPaletteEntry(Machine& machine, int index) {
  machine.writePort(ports::kPaletteReadIndex, index);
  PaletteColour colour;
  colour.red = machine.readPort(ports::kPaletteData);
  colour.green = machine.readPort(ports::kPaletteData);
  colour.blue = machine.readPort(ports::kPaletteData);
  return colour;
}

void savePalette(Machine& machine, PaletteRecords& records) {
  for (int i = 0; i <= 255; ++i) records.saved[i] = getPaletteEntry(machine, i);
}

void blackOutPalette(Machine& machine) {
  for (int i = 0; i <= 255; ++i) setPaletteEntry(machine, i, 0, 0, 0);
}

void setGamePalette(Machine& machine, PaletteRecords& records) {
  restoreWallColours(machine);
  setPaletteEntry(machine, colour::kPellet, 63, 0, 63);
  setPaletteEntry(machine, colour::kPlayer, 63, 63, 0);
  setPaletteEntry(machine, colour::kMarkerFirstSquare, 0, 63, 0);
  setPaletteEntry(machine, colour::kWallOutline, 35, 63, 35);
  setPaletteEntry(machine, colour::kPowerPellet, 0, 63, 0);
  setPaletteEntry(machine, colour::kGhostBody, 63, 0, 0);
  setPaletteEntry(machine, colour::kGhostFace, 0, 63, 0);
  setPaletteEntry(machine, colour::kPanelFigures, 35, 63, 0);
  setPaletteEntry(machine, colour::kHiddenText, 0, 0, 0);
  PaletteColour lettering{63, 0, 0};
  for (int i = colour::kLetteringFirst; i <= colour::kLetteringLast; ++i) {
    const int step = i <= 104 ? 13 : -13;
    lettering.green += step;
    lettering.blue += step;
    records.lettering(i) = lettering;
    setPaletteEntry(machine, i, lettering.red, lettering.green, lettering.blue);
  }
}

Step<> fadeToColour(Machine& machine, int red, int green, int blue) {
  const PaletteColour target{red, green, blue};
  const auto targetOf = [&](int) { return target; };
  co_await fade(machine, targetOf);
}

Step<> fadeToSaved(Machine& machine, const PaletteRecords& records) {
  const auto targetOf = [&](int index) { return records.saved[index]; };
  co_await fade(machine, targetOf);
}

void flashWalls(Machine& machine, int& selector) {
  selector = selector % 3 + 1;
  writeWallRamp(machine, selector - 1);
}

void restoreWallColours(Machine& machine) {
  writeWallRamp(machine, 0);
}

void rotateLettering(PaletteRecords& records) {
  for (int i = colour::kLetteringFirst; i < colour::kLetteringLast; ++i) {
    std::swap(records.lettering(i), records.lettering(i + 1));
  }
}

void applyLetteringColours(Machine& machine, const PaletteRecords& records) {
  for (int i = colour::kLetteringBase; i <= colour::kLetteringLast; ++i) {
    const PaletteColour& c = records.lettering(i);
    setPaletteEntry(machine, i, c.red, c.green, c.blue);
  }
}

}  // namespace crunchlet
