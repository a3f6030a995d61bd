/*
 * Draws the maze into a test machine's screen and reads the pixels back. The fixture loads the map
 * once, draw paints it, and forEachCellOfCode leads a check to the cells holding a given tile, so
 * the expectations follow the map instead of fixed positions. Neighbouring cells lie ten pixels
 * apart but a wall's ring is eleven wide, so walls share their edge lines with the cells beside
 * them. The remaining tests look at the picture as a whole.
 */
#include "maze/maze_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "machine/drawing.h"
#include "palette/colours.h"
#include "support/hosts/test_host.h"

namespace crunchlet {
namespace {

class MazeDrawing : public ::testing::Test {
 protected:
  // Only the map is loaded here; drawing is left to each test, so that one can paint the screen
  // beforehand.
  MazeDrawing() { loadMazeMap(map); }
  void draw() { drawMaze(screen(), map); }
  Screen& screen() { return test.screen(); }
  // Calls visit with the top-left pixel of every cell whose tile equals code. Columns and rows
  // count from 1, and a code that is not in the map gives no calls, so a check inside visit would
  // then pass without testing anything.
  template <typename Visit>
  void forEachCellOfCode(int code, Visit visit) {
    for (int column = 1; column <= kMazeCells; ++column) {
      for (int row = 1; row <= kMazeCells; ++row) {
        if (map.tile(column, row) == code) visit(cellCorner(column), cellCorner(row));
      }
    }
  }

  test_support::TestMachine test;
  MazeMap map;
};

TEST_F(MazeDrawing, PixelsAtTheCornersGradientsAndTunnelEnds) {
  draw();
  struct Case {
    int x, y, colour;
    const char* what;
  };
  const Case cases[] = {
      {0, 0, colour::kWallOutline, "corner of the top-left block"},
      {1, 1, 12, "first gradient row of a block"},
      {1, 5, 20, "middle gradient row of a block"},
      {1, 9, 12, "last gradient row left of the ring"},
      {5, 15, 20, "middle gradient column of a vertical wall"},
      {9, 15, 12, "last gradient column of a vertical wall"},
      {10, 15, colour::kWallOutline, "ring shared with the neighbour cell"},
      {0, 105, colour::kWallOutline, "left tunnel end"},
      {0, 100, colour::kWallOutline, "top of the left tunnel end"},
      {0, 110, colour::kWallOutline, "bottom of the left tunnel end"},
      {1, 105, colour::kFloor, "inside the left tunnel cell"},
      {200, 105, colour::kWallOutline, "right tunnel end, one past the maze"},
      {199, 105, colour::kFloor, "inside the right tunnel cell"},
      {200, 0, colour::kWallOutline, "right ring of the top-right block"},
      {201, 0, colour::kFloor, "the panel side stays clear"},
      {95, 105, colour::kFloor, "the player's start cell"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screen().readPixel(c.x, c.y), c.colour)
        << c.what << " (" << c.x << ", " << c.y << ")";
  }
}

TEST_F(MazeDrawing, CellCentresShowTheirTileOverWhateverWasThere) {
  // The ghosts stand in their pens when the maze is drawn; their start cells must come out
  // as floor at the centre.
  drawLine(screen(), 0, 0, 319, 199, 7, LineKind::kFilledBox);
  draw();
  const std::pair<int, int> centreColours[] = {{kTilePellet, colour::kPellet},
                                               {kTilePowerPellet, colour::kPowerPellet},
                                               {kTileEmpty, colour::kFloor}};
  for (const auto& [code, expected] : centreColours) {
    // The init captures give the lambda its own names for the structured bindings, which lambdas
    // could not capture directly before C++20.
    forEachCellOfCode(code, [&, code = code, expected = expected](int x, int y) {
      EXPECT_EQ(screen().readPixel(x + 5, y + 5), expected)
          << "code " << code << " at " << x << ", " << y;
    });
  }
}

TEST_F(MazeDrawing, PowerPelletIsTheFiveByFiveSquareWithoutCorners) {
  draw();
  forEachCellOfCode(kTilePowerPellet, [&](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const bool corner = std::abs(dx) == 2 && std::abs(dy) == 2;
        EXPECT_EQ(screen().readPixel(x + 5 + dx, y + 5 + dy),
                  corner ? colour::kFloor : colour::kPowerPellet)
            << "offset " << dx << ", " << dy << " in the cell at " << x << ", " << y;
      }
    }
  });
  const auto& pixels = screen().pixels();
  // Counting over the whole screen also rules out stray pixels: four pellets of 25 - 4 = 21 pixels
  // each make 84.
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), colour::kPowerPellet), 4 * 21);
}

TEST_F(MazeDrawing, EveryWallCellHasItsWholeRingAndItsGradientInside) {
  draw();
  constexpr int kGradient[] = {12, 14, 16, 18, 20, 18, 16, 14, 12};
  for (const int code : {kTileWallH, kTileWallV, kTileWallBlock}) {
    forEachCellOfCode(code, [&](int x, int y) {
      for (int a = 0; a <= 10; ++a) {
        // The four pairs walk the top, bottom, left and right edges together. Offset 10 is the
        // first line of the neighbouring cell, so this also fails if a neighbour drawn later wipes
        // the shared edge.
        for (const auto& [px, py] : {std::pair{x + a, y}, std::pair{x + a, y + 10},
                                     std::pair{x, y + a}, std::pair{x + 10, y + a}}) {
          // The bottom edge of the lowest cells falls on row 200, one below the screen, and cannot
          // be read.
          if (py < kScreenHeight) {
            EXPECT_EQ(screen().readPixel(px, py), colour::kWallOutline)
                << "ring pixel " << px << ", " << py;
          }
        }
      }
      for (int dy = 1; dy <= 9; ++dy) {
        for (int dx = 1; dx <= 9; ++dx) {
          // Vertical walls shade from left to right, horizontal walls and blocks from top to
          // bottom. The fifth line is the brightest step: kGradient[4] is 20.
          const int line = code == kTileWallV ? dx : dy;
          EXPECT_EQ(screen().readPixel(x + dx, y + dy), kGradient[line - 1])
              << "code " << code << " pixel " << x + dx << ", " << y + dy;
        }
      }
    });
  }
}

TEST_F(MazeDrawing, LeavesNoPixelOfTheHiddenTenthLine) {
  draw();
  // The count takes in every pixel, so the colour may not show up outside the walls either.
  const auto& pixels = screen().pixels();
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), colour::kWallGradientStart), 0);
}

TEST_F(MazeDrawing, DrawingAgainGivesTheSamePicture) {
  draw();
  // A copy, because pixels() shows the current screen and the second drawing would change what is
  // compared.
  const Pixels first = screen().pixels();
  draw();
  EXPECT_TRUE(screen().pixels() == first);
}

}  // namespace
}  // namespace crunchlet
