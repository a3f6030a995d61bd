// The pen gates drawn shut and open.
#include "maze/pens.h"

#include "machine/drawing.h"
#include "maze/cell_grid.h"
#include "palette/colours.h"

namespace crunchlet {
namespace {

void drawGates(Screen& screen, int left, int right, int colour) {
  for (const int row : {kUpperGateRow, kLowerGateRow}) {
    drawLine(screen, left, cellCorner(row), right, cellCorner(row), colour, LineKind::kLine);
  }
}

}  // namespace

void closePenGates(Screen& screen) {
  // Column 11 ends where column 12 begins, hence the + 1 to span both pen columns.
  drawGates(screen, cellCorner(kPenLeftColumn), cellCorner(kPenRightColumn + 1),
            colour::kWallOutline);
}

void openPenGates(Screen& screen) {
  // Inset by one pixel at each end, this overwrites a closed gate except its two end pixels, which
  // keep the outline colour.
  drawGates(screen, cellCorner(kPenLeftColumn) + 1, cellCorner(kPenRightColumn + 1) - 1,
            colour::kFloor);
}

}  // namespace crunchlet
