// The first window from the display's usable area.
#include "host/video/first_window_size.h"

#include <algorithm>

#include "machine/screen.h"

namespace crunchlet {

namespace {

// Room is left for the desktop's panels, the window's frame and a little of what lies behind.
constexpr int kUsablePercent = 85;
// What a window manager commonly adds around a window: its borders, and a title bar above.
constexpr PixelSize kFrameRoom{16, 48};

std::string sizeText(PixelSize size) {
  return std::to_string(size.width) + " x " + std::to_string(size.height);
}

}  // namespace

PixelSize smallestWindow(Aspect aspect) {
  return {kShownAspectWidth, aspect == Aspect::kSquare ? kScreenHeight : kShownAspectHeight};
}

PixelSize windowOfScale(int scale, Aspect aspect) {
  const PixelSize smallest = smallestWindow(aspect);
  return {smallest.width * scale, smallest.height * scale};
}

int firstWindowScale(PixelSize usableArea, Aspect aspect) {
  long width = static_cast<long>(usableArea.width) * kUsablePercent / 100;
  long height = static_cast<long>(usableArea.height) * kUsablePercent / 100;
  return scaleOfWindow({static_cast<int>(width), static_cast<int>(height)}, aspect);
}

int scaleOfWindow(PixelSize window, Aspect aspect) {
  const PixelSize smallest = smallestWindow(aspect);
  return std::max(1, std::min(window.width / smallest.width, window.height / smallest.height));
}

FittedScale fittedWindowScale(int asked, PixelSize usableArea, Aspect aspect) {
  const PixelSize room{usableArea.width - kFrameRoom.width, usableArea.height - kFrameRoom.height};
  const int fitting = scaleOfWindow(room, aspect);
  if (asked <= fitting) return {asked, std::nullopt};
  return {fitting, "a window of scale " + std::to_string(asked) + " (" +
                       sizeText(windowOfScale(asked, aspect)) + ") is larger than the display's " +
                       sizeText(usableArea) + "; it opens at scale " + std::to_string(fitting) +
                       " (" + sizeText(windowOfScale(fitting, aspect)) + ")"};
}

}  // namespace crunchlet
