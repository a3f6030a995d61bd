// The window's short notices as a picture of their own, to lay over the game's.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/video/screen_placement.h"

namespace crunchlet {

// A line of text in the game's own 8 x 8 letters, light on a dark, half-clear box, as ARGB
// pixels row by row.
struct NoticePicture {
  PixelSize size;
  std::vector<std::uint32_t> argb;
};

// The notice `text` (one line; what does not fit 39 letters is cut with "...").
NoticePicture noticePicture(std::string_view text);

// Where a notice of `size` goes over the picture shown at `picture`: near its foot, centred,
// each of its pixels as large as a screen pixel is shown there.
PixelRect noticePlace(const PixelRect& picture, PixelSize size);

}  // namespace crunchlet
