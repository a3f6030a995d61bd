// The font read the way the tests read it: pixel by pixel.
#pragma once

#include "machine/font.h"

namespace crunchlet::test_support {

// Whether pixel (x, y) of the 8 x 8 glyph of `code` is set; x counts from the left.
inline bool glyphPixel(unsigned char code, int x, int y) {
  return (kFont8x8[code][y] >> (7 - x)) & 1;
}

}  // namespace crunchlet::test_support
