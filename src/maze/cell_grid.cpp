#include "maze/cell_grid.h"

namespace crunchlet {

void CellGrid::build() {
  for (int i = 1; i <= kMazeCells; ++i) {
    x_[i - 1] = kCellSize * i - kCellSize;
    y_[i - 1] = kCellSize * i - kCellSize;
  }
}

}  // namespace crunchlet
