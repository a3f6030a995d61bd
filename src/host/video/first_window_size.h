// The window's first size and its scale as a multiple of the smallest window of its shape.
#pragma once

#include <optional>
#include <string>

#include "host/video/scaling_mode.h"
#include "host/video/screen_placement.h"
#include "host/video/shown_aspect.h"

namespace crunchlet {

// The smallest window of a shape: the picture at one pixel per screen pixel, 320 x 240 for
// 4:3 and 320 x 200 (16:10) for square pixels.
PixelSize smallestWindow(Aspect aspect);

// The window at `scale` times the smallest one.
PixelSize windowOfScale(int scale, Aspect aspect);

// The scale of the first window: the largest whole multiple of the smallest window that
// fits within about 85 % of the display's usable area, at least 1.
int firstWindowScale(PixelSize usableArea, Aspect aspect);

// The whole multiple of the smallest window that `window` holds, at least 1.
int scaleOfWindow(PixelSize window, Aspect aspect);

// The scale a window opens at, and why it is not the one asked for when it is not.
struct FittedScale {
  int scale = 1;
  std::optional<std::string> warning;  // set when the scale asked for was made smaller
};

// The scale asked for, or the largest that fits the usable area with room for the window's
// frame and title bar when it would not: a window larger than the display hides its own
// title bar and close button.
FittedScale fittedWindowScale(int asked, PixelSize usableArea, Aspect aspect);

}  // namespace crunchlet
