// What a window shows of the screen, worked out the plain way: scaled whole, then cut.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/video/scaling_mode.h"
#include "host/video/screen_placement.h"

namespace crunchlet::test_support {

// The colours, row by row, that a window of `window` shows of the 320 x 200 colours `screen`
// in `scaling` mode and the 4:3 shape, with no notice: the screen scaled whole onto its
// destination, cut to the window, black around it.
std::vector<std::uint32_t> windowPicture(std::span<const std::uint32_t> screen, ScalingMode scaling,
                                         PixelSize window);

}  // namespace crunchlet::test_support
