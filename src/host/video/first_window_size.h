// The window's first size and its scale as a multiple of 320 x 240.
#pragma once

#include "host/video/screen_placement.h"
#include "host/video/shown_aspect.h"

namespace crunchlet {

// The smallest window: the 4:3 picture at one pixel per screen pixel.
inline constexpr PixelSize kSmallestWindow{kShownAspectWidth, kShownAspectHeight};

// The window at `scale` times the smallest one.
PixelSize windowOfScale(int scale);

// The scale of the first window: the largest whole multiple of the smallest window that
// fits within about 85 % of the display's usable area, at least 1.
int firstWindowScale(PixelSize usableArea);

// The whole multiple of the smallest window that `window` holds, at least 1.
int scaleOfWindow(PixelSize window);

}  // namespace crunchlet
