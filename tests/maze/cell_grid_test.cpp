#include "maze/cell_grid.h"

#include <gtest/gtest.h>

namespace crunchlet {
namespace {

TEST(CellGrid, CellsAreTenPixelsFromTheScreenCorner) {
  CellGrid grid;
  grid.build();
  EXPECT_EQ(grid.cellX(1), 0);
  EXPECT_EQ(grid.cellY(1), 0);
  EXPECT_EQ(grid.cellX(20), 190);
  EXPECT_EQ(grid.cellY(20), 190);
  EXPECT_EQ(grid.centreX(10), 95);
  EXPECT_EQ(grid.centreY(11), 105);
}

}  // namespace
}  // namespace crunchlet
