// Turning a picture into colours, row by row, and finding the bands that changed.
#include "host/video/shown_colours.h"

#include <algorithm>
#include <cstddef>

#include "host/video/shown_argb.h"

namespace crunchlet {

namespace {

// Adds `row`, below every row in `bands`, to the last band or as a band of its own.
void addChangedRow(std::vector<RowSpan>& bands, int row) {
  if (!bands.empty() && row - bands.back().last < kRowsWorthABand) {
    bands.back().last = row + 1;
  } else {
    bands.push_back({row, row + 1});
  }
}

}  // namespace

// With the palette as before, a row whose pixels are as before keeps its colours; a changed
// palette may still leave a row's colours as they were, and that row is not changed either.
std::vector<RowSpan> ShownColours::takeIn(const Picture& picture) {
  const bool paletteChanged = !last_ || picture.palette != last_->palette;
  if (paletteChanged) {
    for (std::size_t i = 0; i < argb_.size(); ++i) argb_[i] = shownArgb(picture.palette[i]);
  }
  std::vector<RowSpan> changed;
  for (int y = 0; y < kScreenHeight; ++y) {
    const auto start = static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    const auto row = picture.pixels.begin() + start;
    if (!paletteChanged && std::equal(row, row + kScreenWidth, last_->pixels.begin() + start)) {
      continue;
    }
    bool rowChanged = false;
    for (std::ptrdiff_t x = 0; x < kScreenWidth; ++x) {
      const auto i = static_cast<std::size_t>(start + x);
      std::uint32_t colour = argb_[picture.pixels[i]];
      rowChanged = rowChanged || colours_[i] != colour;
      colours_[i] = colour;
    }
    if (rowChanged) addChangedRow(changed, y);
  }
  last_ = picture;
  return changed;
}

}  // namespace crunchlet
