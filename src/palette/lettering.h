// The two lettering styles built from printed text read back off the screen: block and rainbow.
#pragma once

#include <string_view>

#include "machine/machine.h"

namespace crunchlet {

struct BlockLetteringStyle {
  int originX = 0;
  int originY = 0;
  int blockWidth = 1;
  int blockHeight = 1;
  int fillColour = 0;
  int outlineColour = 0;
  int highlightColour = 0;
  bool withShadow = false;
  int shadowColour = 0;
};

// Upright 3D letters: the text is printed top-left in the marker colour and every lit pixel
// read back becomes a shadow block and then a face block.
// The source is printed at row 1, column 1 and afterwards printed again in the floor colour,
// which blackens its cells whatever the blocks put there; the text colour is left at the floor
// colour and the cursor at row 2. The palette is not touched.
void drawBlockLettering(Machine& machine, std::string_view text, const BlockLetteringStyle& style);

// Slanted letters whose blocks cycle through the lettering colours; faceColour carries the
// colour of the last face block drawn in and out.
// The source is printed in colour 1 at row 1, column 1 and blackened again as for the block
// lettering. With a shadow, the shadow blocks run through the lettering colours backwards.
void drawRainbowLettering(Machine& machine, std::string_view text, int originX, int originY,
                          int blockWidth, int blockHeight, int& faceColour, bool withShadow);

}  // namespace crunchlet
