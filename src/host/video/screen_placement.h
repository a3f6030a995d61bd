// Where the screen goes in the window in each scaling mode and shape.
#pragma once

#include "host/video/scaling_mode.h"

namespace crunchlet {

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Rows `first` up to but not including `last` of a picture.
struct RowSpan {
  int first = 0;
  int last = 0;
  friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// How the screen reaches the window: first enlarged by whole multiples (to 320 * prescaleX by
// 200 * prescaleY), then stretched onto `destination`.
struct ScreenPlacement {
  int prescaleX = 1;
  int prescaleY = 1;
  PixelRect destination;
  bool smoothed = false;  // the stretch blends neighbours rather than picking the nearest
  friend bool operator==(const ScreenPlacement&, const ScreenPlacement&) = default;
};

// Where the screen goes in an output of `output` real pixels, centred.
ScreenPlacement placeScreen(ScalingMode mode, Aspect aspect, PixelSize output);

// The size of the picture a display keeps for `placement` and stretches onto its destination.
PixelSize textureSizeOf(const ScreenPlacement& placement);

// The part of `rect` that lies within `bounds`; none (no width or no height) where no part
// does.
PixelRect overlap(const PixelRect& rect, const PixelRect& bounds);

// The largest rectangle of the aspect's shape that fits `output`, centred.
PixelRect letterbox(Aspect aspect, PixelSize output);

// The whole factors the screen is enlarged by in `integer` mode: as large as fits, the
// 4:3 shape kept as near as whole numbers allow; at least 1.
PixelSize wholeFactors(Aspect aspect, PixelSize output);

}  // namespace crunchlet
