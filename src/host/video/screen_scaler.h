// The screen scaled on the processor: sharp (whole multiples, then a smooth stretch) or nearest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "host/video/screen_placement.h"

namespace crunchlet {

// One line of the output as a mix of two neighbouring screen lines.
struct LineMix {
  int first = 0;
  int second = 0;
  int secondWeight = 0;  // of 256; 0 is the first line alone
  friend bool operator==(const LineMix&, const LineMix&) = default;
};

// The output lines of a screen axis of `screenLength` lines enlarged by the whole `factor` and
// then stretched smoothly onto `outputLength` lines, as a texture filter blending the nearest
// two texels would make them: every screen line equally large, blended with its neighbour
// only across the one output line where they meet.
std::vector<LineMix> sharpLineMixes(int screenLength, int factor, int outputLength);

// The output lines of a screen axis of `screenLength` lines shown on `outputLength` lines, each
// the screen line under its middle, as a texture filter taking the nearest texel picks them.
std::vector<LineMix> nearestLineMixes(int screenLength, int outputLength);

// The mixes of each line of a destination, across and down.
struct LineMixes {
  std::vector<LineMix> columns;
  std::vector<LineMix> rows;
};

// The columns and rows of `placement`'s destination as its stretch mixes the screen's: sharp
// mixes where it smooths, nearest ones where not.
LineMixes lineMixesOf(const ScreenPlacement& placement);

// The screen scaled on the processor, straight to the size shown: a software renderer blends a
// texture far more slowly than it copies one, so what it is given needs no blending, and a
// window's own pixels are painted with no renderer at all.
class ScreenScaler {
 public:
  // Sharp scaling: enlarged by the whole factors, then stretched smoothly onto `output`.
  ScreenScaler(PixelSize output, int factorX, int factorY);
  // Each output column and row as `columns` and `rows` mix them (output.width and
  // output.height of them).
  ScreenScaler(PixelSize output, std::vector<LineMix> columns, std::vector<LineMix> rows);

  PixelSize output() const { return output_; }
  // The output rows that show any of the screen's rows `screenRows`.
  RowSpan outputRowsShowing(RowSpan screenRows) const;
  // Scales the 320 x 200 `screen` into the output rows `rows` of `destination`, which begins
  // with row `rows.first` and whose rows are `pitch` colours apart.
  void scale(std::span<const std::uint32_t> screen, RowSpan rows, std::uint32_t* destination,
             std::ptrdiff_t pitch);

 private:
  PixelSize output_;
  std::vector<LineMix> columns_;
  std::vector<LineMix> rows_;
  // An output as wide as the screen (the renderer enlarges it across) takes its columns as
  // they are, straight from the screen's rows.
  bool columnsAsTheyAre_ = false;
  std::vector<std::uint32_t> wideRows_;  // the screen's rows at the output's width
};

}  // namespace crunchlet
