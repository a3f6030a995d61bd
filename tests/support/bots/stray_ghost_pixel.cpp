/*
 * Scans the maze part of the screen for the ghost body colour and keeps the pixels that no ghost
 * on the screen and no pen accounts for.
 */
#include "support/bots/stray_ghost_pixel.h"

#include <cstring>

#include "maze/cell_grid.h"
#include "palette/colours.h"

namespace crunchlet::test_support {
namespace {

constexpr int kMazeSide = kMazeCells * kCellSize;

bool inPen(int x, int y) {
  // The far bound is the next cell's corner and lies outside, so the right pen column counts in
  // full.
  if (x < cellCorner(kPenLeftColumn) || x >= cellCorner(kPenRightColumn + 1)) return false;
  for (const int row : {kUpperPenRow, kLowerPenRow}) {
    if (y >= cellCorner(row) && y < cellCorner(row + 1)) return true;
  }
  return false;
}

bool underAGhost(const Game& game, int x, int y) {
  for (const Ghost& ghost : game.ghosts) {
    // Both ends count: with a half of 4, a ghost at x 50 covers 46 to 54.
    if (ghost.onScreen && x >= ghost.x - kSpriteHalf && x <= ghost.x + kSpriteHalf &&
        y >= ghost.y - kSpriteHalf && y <= ghost.y + kSpriteHalf) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<Point> strayGhostPixels(const Screen& screen, const Game& game) {
  std::vector<Point> strays;
  // Looked for after every frame of long runs, so rows are searched, not pixels tested.
  const std::uint8_t* pixels = screen.pixels().data();
  for (int y = 0; y < kMazeSide; ++y) {
    const std::uint8_t* row = pixels + y * kScreenWidth;
    const std::uint8_t* end = row + kMazeSide;
    for (const std::uint8_t* at = row; at < end; ++at) {
      // Jumps to the next match in what is left of this row; null means the row has no more.
      at = static_cast<const std::uint8_t*>(std::memchr(at, colour::kGhostBody, end - at));
      if (at == nullptr) break;
      const int x = static_cast<int>(at - row);
      if (!underAGhost(game, x, y) && !inPen(x, y)) strays.push_back({x, y});
    }
  }
  return strays;
}

}  // namespace crunchlet::test_support
