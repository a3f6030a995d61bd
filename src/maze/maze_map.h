// The maze's tile map and the one level it is loaded from.
#pragma once

#include <array>
#include <string_view>

#include "maze/cell_grid.h"

namespace crunchlet {

enum TileCode : int {
  kTileEmpty = 0,
  kTilePellet = 1,
  kTileWallH = 2,
  kTileWallV = 3,
  kTileWallBlock = 4,
  kTilePowerPellet = 5,
  kTileTunnelLeft = 6,
  kTileTunnelRight = 7,
};

// Tile codes indexed (column, row), both 1..20; never changed after loading.
class MazeMap {
 public:
  int tile(int column, int row) const { return tiles_[indexOf(column, row)]; }
  void setTile(int column, int row, int code) { tiles_[indexOf(column, row)] = code; }

 private:
  static int indexOf(int column, int row) { return (row - 1) * kMazeCells + (column - 1); }

  std::array<int, kMazeCells * kMazeCells> tiles_{};
};

// The game's one maze, a row of comma-separated tile codes a line.
extern const std::array<std::string_view, kMazeCells> kLevelLines;

// Reads the 20 lines into the map; returns the number of pellet cells.
// A line that is not twenty comma-separated codes throws std::invalid_argument naming the line.
int loadMazeMap(MazeMap& map, const std::array<std::string_view, kMazeCells>& lines = kLevelLines);

}  // namespace crunchlet
