// The screen's palette ports and its reset for the graphics mode.
#include "platform/screen.h"

namespace crunchlet {
namespace {

constexpr int kComponentsPerEntry = 3;
// The colour registers hold 6 bits per component and 8 bits of index.
constexpr int kComponentMask = 0x3F;
constexpr int kIndexMask = 0xFF;

std::uint8_t& component(Rgb6& entry, int counter) {
  switch (counter) {
    case 0:
      return entry.red;
    case 1:
      return entry.green;
    default:
      return entry.blue;
  }
}

// After the blue component the next entry's red follows.
void advance(int& counter, int& index) {
  if (++counter == kComponentsPerEntry) {
    counter = 0;
    index = (index + 1) & kIndexMask;
  }
}

}  // namespace

Screen::Screen() = default;

void Screen::resetForGraphicsMode() {
  clearPixels();
  palette_ = defaultPalette();
  writeIndex_ = 0;
  readIndex_ = 0;
  componentCounter_ = 0;
}

void Screen::writePaletteIndexForWrite(int index) {
  writeIndex_ = index & kIndexMask;
  componentCounter_ = 0;
}

void Screen::writePaletteIndexForRead(int index) {
  readIndex_ = index & kIndexMask;
  componentCounter_ = 0;
}

void Screen::writePaletteData(int value) {
  component(palette_[writeIndex_], componentCounter_) =
      static_cast<std::uint8_t>(value & kComponentMask);
  advance(componentCounter_, writeIndex_);
}

int Screen::readPaletteData() {
  const int value = component(palette_[readIndex_], componentCounter_);
  advance(componentCounter_, readIndex_);
  return value;
}

}  // namespace crunchlet
