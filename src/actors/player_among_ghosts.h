// The player's image drawn without cutting into the ghosts that overlap it.
#pragma once

#include "machine/image.h"
#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// Whether the 9 x 9 boxes centred on the two points share a pixel.
constexpr bool spriteBoxesOverlap(int x1, int y1, int x2, int y2) {
  constexpr int kReach = 2 * kSpriteHalf;
  return x1 - x2 <= kReach && x2 - x1 <= kReach && y1 - y2 <= kReach && y2 - y1 <= kReach;
}

// Draws the player's image centred on (x, y) over what is there, as drawPlayer does, with
// every ghost on the screen whose box overlaps it XORed off first and back on afterwards: the
// screen under a ghost stays what lay there XOR the ghost, so its erase leaves floor behind.
void drawPlayerAmongGhosts(Machine& machine, const Game& game, int x, int y,
                           const ImageBuffer& image);

}  // namespace crunchlet
