// The first window from the display's usable area.
#include "host/video/first_window_size.h"

#include <algorithm>

namespace crunchlet {

namespace {

// Room is left for the desktop's panels, the window's frame and a little of what lies behind.
constexpr int kUsablePercent = 85;

}  // namespace

PixelSize windowOfScale(int scale) {
  return {kSmallestWindow.width * scale, kSmallestWindow.height * scale};
}

int firstWindowScale(PixelSize usableArea) {
  long width = static_cast<long>(usableArea.width) * kUsablePercent / 100;
  long height = static_cast<long>(usableArea.height) * kUsablePercent / 100;
  return scaleOfWindow({static_cast<int>(width), static_cast<int>(height)});
}

int scaleOfWindow(PixelSize window) {
  return std::max(
      1, std::min(window.width / kSmallestWindow.width, window.height / kSmallestWindow.height));
}

}  // namespace crunchlet
