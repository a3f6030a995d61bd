// Bars a ghost leaves behind on the maze.
#pragma once

#include <vector>

#include "actors/start_places.h"
#include "machine/screen.h"
#include "state/game.h"

namespace crunchlet::test_support {

// The pixels of the ghost's body colour, row by row, in the maze (the left 200 x 200) that lie
// neither in the 9 x 9 box of a ghost on the screen nor in one of the two pens: bars left by
// ghosts whose images were cut into. The pens are passed over, because a ghost leaving its
// start leaves its centre there until the pen is cleared.
std::vector<Point> strayGhostPixels(const Screen& screen, const Game& game);

}  // namespace crunchlet::test_support
