#pragma once

namespace crunchlet {

struct Point {
  int x;
  int y;
};

// Where the actors stand at a level start and after a lost life: the player in its pocket
// below the middle of the maze (cell 10, 11), ghost 1 in the lower pen (cell 10, 18) and
// ghost 2 in the upper pen (cell 11, 3). A caught ghost is sent to one of the two pens.
inline constexpr Point kPlayerStart{95, 105};
inline constexpr Point kLowerPen{95, 175};
inline constexpr Point kUpperPen{105, 25};

}  // namespace crunchlet
