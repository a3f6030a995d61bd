/*
 * Fills both tables with the cell corners 0 to 190.
 */
#include "maze/cell_grid.h"

namespace crunchlet {

void CellGrid::build() {
  for (int i = 1; i <= kMazeCells; ++i) {
    x_[i - 1] = cellCorner(i);
    y_[i - 1] = cellCorner(i);
  }
}

}  // namespace crunchlet
