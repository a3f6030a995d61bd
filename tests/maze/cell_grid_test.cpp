/*
 * Checks that cell numbers counted from one give pixel corners and centres ten pixels apart.
 */
#include "maze/cell_grid.h"

#include <gtest/gtest.h>

namespace crunchlet {
namespace {

TEST(CellGrid, CellsAreTenPixelsFromTheScreenCorner) {
  EXPECT_EQ(cellCorner(1), 0);
  EXPECT_EQ(cellCorner(20), 190);
  EXPECT_EQ(cellCentre(10), 95);
  EXPECT_EQ(cellCentre(11), 105);
}

}  // namespace
}  // namespace crunchlet
