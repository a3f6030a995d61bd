#pragma once

#include <array>

namespace crunchlet {

inline constexpr int kMazeCells = 20;
inline constexpr int kCellSize = 10;

// Pixel coordinates of the cells' top-left corners, columns and rows numbered 1..20.
class CellGrid {
 public:
  void build();  // cellX(i) = cellY(i) = 10 * (i - 1)
  int cellX(int column) const { return x_[column - 1]; }
  int cellY(int row) const { return y_[row - 1]; }
  int centreX(int column) const { return cellX(column) + 5; }
  int centreY(int row) const { return cellY(row) + 5; }

 private:
  std::array<int, kMazeCells> x_{};
  std::array<int, kMazeCells> y_{};
};

}  // namespace crunchlet
