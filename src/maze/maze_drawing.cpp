// The maze drawn cell by cell: gradients, pellets, discs, and the outlines over them.
#include "maze/maze_drawing.h"

#include "machine/drawing.h"
#include "palette/colours.h"

namespace crunchlet {

namespace {

// A wall cell is ten lines deep, brightening by two colours toward its middle and dimming
// again. The last line (colour 10) falls on the outline that is drawn over it later.
template <typename DrawLineAt>
void drawGradient(DrawLineAt drawLineAt) {
  constexpr int kStep = 2;
  int colour = colour::kWallGradientStart;
  for (int k = 1; k <= 5; ++k) {
    colour += kStep;
    drawLineAt(k, colour);
  }
  for (int k = 6; k <= 10; ++k) {
    colour -= kStep;
    drawLineAt(k, colour);
  }
}

void drawCellContents(Screen& screen, int code, int x, int y) {
  switch (code) {
    case kTileEmpty:
      // Also wipes whatever a ghost left on its start cell.
      screen.plot(x + 5, y + 5, colour::kFloor);
      break;
    case kTilePellet:
      screen.plot(x + 5, y + 5, colour::kPellet);
      break;
    case kTileWallH:
    case kTileWallBlock:
      drawHorizontalWall(screen, x, y);
      break;
    case kTileWallV:
      drawVerticalWall(screen, x, y);
      break;
    case kTilePowerPellet:
      drawPowerPellet(screen, x, y);
      break;
    default:
      break;
  }
}

// The outline is 11 pixels wide, so it lies on the neighbours' first line: neighbours share
// their ring lines, and every gradient line end is covered.
void drawCellOutline(Screen& screen, int code, int x, int y) {
  switch (code) {
    case kTileWallH:
    case kTileWallV:
    case kTileWallBlock:
      drawLine(screen, x, y, x + 10, y + 10, colour::kWallOutline, LineKind::kBox);
      break;
    case kTileTunnelLeft:
      drawLine(screen, x, y, x, y + 10, colour::kWallOutline, LineKind::kBox);
      break;
    case kTileTunnelRight:
      drawLine(screen, x + 10, y, x + 10, y + 10, colour::kWallOutline, LineKind::kBox);
      break;
    default:
      break;
  }
}

template <typename DrawCell>
void forEachCell(const MazeMap& map, DrawCell drawCell) {
  for (int column = 1; column <= kMazeCells; ++column) {
    for (int row = 1; row <= kMazeCells; ++row) {
      drawCell(map.tile(column, row), cellCorner(column), cellCorner(row));
    }
  }
}

}  // namespace

void drawMaze(Screen& screen, const MazeMap& map) {
  // Every outline only after all contents, or a later neighbour's gradient would cut it.
  forEachCell(map, [&](int code, int x, int y) { drawCellContents(screen, code, x, y); });
  forEachCell(map, [&](int code, int x, int y) { drawCellOutline(screen, code, x, y); });
}

void drawHorizontalWall(Screen& screen, int x, int y) {
  drawGradient([&](int k, int colour) {
    drawLine(screen, x, y + k, x + 10, y + k, colour, LineKind::kLine);
  });
}

void drawVerticalWall(Screen& screen, int x, int y) {
  drawGradient([&](int k, int colour) {
    drawLine(screen, x + k, y, x + k, y + 10, colour, LineKind::kLine);
  });
}

void drawPowerPellet(Screen& screen, int x, int y) {
  drawCircle(screen, x + 5, y + 5, 2.0f, colour::kPowerPellet);
  floodFill(screen, x + 5, y + 5, colour::kPowerPellet, colour::kPowerPellet);
}

}  // namespace crunchlet
