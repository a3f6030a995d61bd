// The screen scaled into a picture of the destination's own size, so that nothing is cut
// until the window's edges are applied.
#include "support/window_picture.h"

#include <algorithm>
#include <utility>

#include "host/video/screen_scaler.h"

namespace crunchlet::test_support {

// Finds where the 4:3 screen falls in the window, scales it whole to that size, then copies the
// part inside the window over a black picture.
std::vector<std::uint32_t> windowPicture(std::span<const std::uint32_t> screen, ScalingMode scaling,
                                         PixelSize window) {
  const ScreenPlacement placement = placeScreen(scaling, Aspect::kFourThree, window);
  const PixelRect& to = placement.destination;
  LineMixes mixes = lineMixesOf(placement);
  ScreenScaler scaler({to.width, to.height}, std::move(mixes.columns), std::move(mixes.rows));
  std::vector<std::uint32_t> scaled(static_cast<std::size_t>(to.width) *
                                    static_cast<std::size_t>(to.height));
  scaler.scale(screen, {0, to.height}, scaled.data(), to.width);
  // The loops write only where destination and window overlap, so this black stays as the bars.
  std::vector<std::uint32_t> cut(
      static_cast<std::size_t>(window.width) * static_cast<std::size_t>(window.height),
      0xFF000000u);
  // The destination may reach past the window: with to.y = -20, to.height = 240 and a window 200
  // high, y runs from 0 to 199 and reads scaled rows 20 to 219.
  for (int y = std::max(0, to.y); y < std::min(window.height, to.y + to.height); ++y) {
    for (int x = std::max(0, to.x); x < std::min(window.width, to.x + to.width); ++x) {
      cut[static_cast<std::size_t>(y * window.width + x)] =
          scaled[static_cast<std::size_t>((y - to.y) * to.width + x - to.x)];
    }
  }
  return cut;
}

}  // namespace crunchlet::test_support
