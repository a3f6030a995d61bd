// The letterbox and the whole multiples of each scaling mode.
#include "host/video/screen_placement.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/video/shown_aspect.h"
#include "machine/screen.h"

namespace crunchlet {

namespace {

PixelSize shapeOf(Aspect aspect) {
  return {kScreenWidth, aspect == Aspect::kFourThree ? kShownAspectHeight : kScreenHeight};
}

PixelRect centred(PixelSize size, PixelSize output) {
  return {(output.width - size.width) / 2, (output.height - size.height) / 2, size.width,
          size.height};
}

// How far a pixel of fx by fy is from the shape the aspect asks for, the same either way.
double shapeError(Aspect aspect, int factorX, int factorY) {
  PixelSize shape = shapeOf(aspect);
  double wanted = static_cast<double>(shape.height) / kScreenHeight;
  return std::abs(std::log(static_cast<double>(factorY) / factorX / wanted));
}

// The lines of [start, start + length) within [lowest, highest): where none are, an empty
// run at the end of the first that is nearer the second.
std::pair<int, int> linesWithin(int start, int length, int lowest, int highest) {
  const int first = std::clamp(lowest, start, start + length);
  const int last = std::clamp(highest, first, start + length);
  return {first, last - first};
}

}  // namespace

PixelRect overlap(const PixelRect& rect, const PixelRect& bounds) {
  const auto [x, width] = linesWithin(rect.x, rect.width, bounds.x, bounds.x + bounds.width);
  const auto [y, height] = linesWithin(rect.y, rect.height, bounds.y, bounds.y + bounds.height);
  return {x, y, width, height};
}

PixelRect letterbox(Aspect aspect, PixelSize output) {
  PixelSize shape = shapeOf(aspect);
  // Compared in whole numbers: the output is wider than the shape, or not.
  long wide = static_cast<long>(output.width) * shape.height;
  long tall = static_cast<long>(output.height) * shape.width;
  PixelSize size =
      wide > tall
          ? PixelSize{static_cast<int>((tall + shape.height / 2) / shape.height), output.height}
          : PixelSize{output.width, static_cast<int>((wide + shape.width / 2) / shape.width)};
  return centred(size, output);
}

PixelSize wholeFactors(Aspect aspect, PixelSize output) {
  int mostX = std::max(1, output.width / kScreenWidth);
  int mostY = std::max(1, output.height / kScreenHeight);
  if (aspect == Aspect::kSquare) {
    int factor = std::min(mostX, mostY);
    return {factor, factor};
  }
  // The tallest rows that still leave a width of the right shape room to fit.
  for (int factorY = mostY; factorY > 1; --factorY) {
    double ideal = factorY * static_cast<double>(kScreenHeight) / kShownAspectHeight;
    int narrower = std::max(1, static_cast<int>(std::floor(ideal)));
    int wider = narrower + 1;
    int factorX = shapeError(aspect, narrower, factorY) <= shapeError(aspect, wider, factorY)
                      ? narrower
                      : wider;
    if (factorX <= mostX) return {factorX, factorY};
  }
  return {1, 1};
}

ScreenPlacement placeScreen(ScalingMode mode, Aspect aspect, PixelSize output) {
  switch (mode) {
    case ScalingMode::kInteger: {
      PixelSize factors = wholeFactors(aspect, output);
      return {1, 1, centred({kScreenWidth * factors.width, kScreenHeight * factors.height}, output),
              false};
    }
    case ScalingMode::kSharp: {
      PixelRect box = letterbox(aspect, output);
      return {std::max(1, box.width / kScreenWidth), std::max(1, box.height / kScreenHeight), box,
              true};
    }
    case ScalingMode::kNearest:
      break;
  }
  return {1, 1, letterbox(aspect, output), false};
}

// The texture is the screen itself, or in sharp mode the picture already at the size shown.
// An axis the letterbox holds a whole number of times over is left at the screen's own
// length for the renderer to enlarge by nearest neighbour, which it does evenly: a window of a
// whole multiple of 320 x 240 then uploads and draws a third of the pixels.
PixelSize textureSizeOf(const ScreenPlacement& placement) {
  if (!placement.smoothed) return {kScreenWidth, kScreenHeight};
  auto length = [](int shown, int screen) { return shown % screen == 0 ? screen : shown; };
  return {length(placement.destination.width, kScreenWidth),
          length(placement.destination.height, kScreenHeight)};
}

}  // namespace crunchlet
