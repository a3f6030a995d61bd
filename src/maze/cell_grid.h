#pragma once

#include <array>

namespace crunchlet {

inline constexpr int kMazeCells = 20;
inline constexpr int kCellSize = 10;

// The pixel where cell column or row i (1..20) begins, and its centre line.
constexpr int cellCorner(int i) {
  return kCellSize * (i - 1);
}
constexpr int cellCentre(int i) {
  return cellCorner(i) + kCellSize / 2;
}

// The game's table of cell corners (as cellCorner gives them), filled at start-up; columns
// and rows numbered 1..20.
class CellGrid {
 public:
  void build();
  int cellX(int column) const { return x_[column - 1]; }
  int cellY(int row) const { return y_[row - 1]; }
  int centreX(int column) const { return cellX(column) + kCellSize / 2; }
  int centreY(int row) const { return cellY(row) + kCellSize / 2; }

 private:
  std::array<int, kMazeCells> x_{};
  std::array<int, kMazeCells> y_{};
};

}  // namespace crunchlet
