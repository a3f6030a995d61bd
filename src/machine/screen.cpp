// The screen's reset for the graphics mode.
#include "machine/screen.h"

namespace crunchlet {

Screen::Screen() = default;

void Screen::resetForGraphicsMode() {
  clearPixels();
  palette_ = defaultPalette();
  writeIndex_ = 0;
  readIndex_ = 0;
  componentCounter_ = 0;
}

}  // namespace crunchlet
