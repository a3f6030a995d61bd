// The screen as the colours a display shows, and the rows that changed since the last picture.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/hand_over/picture_exchange.h"
#include "host/video/screen_placement.h"
#include "machine/screen.h"

namespace crunchlet {

// Changed rows with fewer unchanged ones than this between them make one band: the few rows
// cost a display less than another upload's own work.
inline constexpr int kRowsWorthABand = 8;

// The screen's pixels as 32-bit ARGB colours, kept from picture to picture so that a display
// need only take in the rows whose colours changed.
class ShownColours {
 public:
  // Takes in `picture`; returns the bands of rows whose colours changed, top to bottom, each
  // band holding every changed row in it and fewer than kRowsWorthABand unchanged ones in a
  // row. The first picture changes every row.
  std::vector<RowSpan> takeIn(const Picture& picture);

  // The colours, a row of 320 after another.
  std::span<const std::uint32_t> colours() const { return colours_; }
  // The band of every row.
  static constexpr RowSpan kWholeScreen{0, kScreenHeight};

 private:
  std::optional<Picture> last_;            // the picture taken in last
  std::array<std::uint32_t, 256> argb_{};  // its palette as colours
  std::array<std::uint32_t, kScreenWidth * kScreenHeight> colours_{};
};

}  // namespace crunchlet
