// The maze's grid of 20 x 20 cells of 10 pixels, and where each cell lies on the screen.
#pragma once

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

}  // namespace crunchlet
