#pragma once

#include <optional>

#include "actors/start_places.h"
#include "platform/screen.h"
#include "state/game.h"

namespace crunchlet::test_support {

// The first pixel of the ghost's body colour, row by row, in the maze (the left 200 x 200)
// that lies neither in the 9 x 9 box of a ghost on the screen nor in one of the two pens: a
// bar left by a ghost whose image was cut into. The pens are passed over, because a ghost
// leaving its start leaves its centre there until the pen is cleared.
std::optional<Point> strayGhostPixel(const Screen& screen, const Game& game);

}  // namespace crunchlet::test_support
