// Where the player and the ghosts start, at cell centres.
#pragma once

#include "maze/cell_grid.h"
#include "maze/pens.h"

namespace crunchlet {

struct Point {
  int x;
  int y;
};

// Where the actors stand at a level start and after a lost life, at cell centres: the player
// in its pocket below the middle of the maze, ghost 1 in the lower pen and ghost 2 in the
// upper pen. A caught ghost is sent to one of the two pens.
inline constexpr Point kPlayerStart{cellCentre(10), cellCentre(11)};
inline constexpr Point kLowerPen{cellCentre(kPenLeftColumn), cellCentre(kLowerPenRow)};
inline constexpr Point kUpperPen{cellCentre(kPenRightColumn), cellCentre(kUpperPenRow)};

}  // namespace crunchlet
