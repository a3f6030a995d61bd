// Where the two ghost pens are, and their gates drawn shut and open.
#pragma once

#include "machine/screen.h"

namespace crunchlet {

// The two ghost pens span cell columns 10 and 11: the upper one is row 3, gated along the top
// of row 4, the lower one row 18, gated along its own top.
inline constexpr int kPenLeftColumn = 10;
inline constexpr int kPenRightColumn = 11;
inline constexpr int kUpperPenRow = 3;
inline constexpr int kUpperGateRow = 4;
inline constexpr int kLowerPenRow = 18;
inline constexpr int kLowerGateRow = kLowerPenRow;

// Both gates drawn across columns 10 and 11 in the wall outline colour: a caught ghost is shut
// in until power mode ends.
void closePenGates(Screen& screen);
// Both gates drawn in the floor colour, only their middles: the ends lie on the outlines of
// the walls beside them.
void openPenGates(Screen& screen);

}  // namespace crunchlet
