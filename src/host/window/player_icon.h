// The window's icon: the player's own picture, as the game draws it.
#pragma once

#include <cstdint>
#include <vector>

namespace crunchlet {

struct IconPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // row by row; the background fully transparent
};

// The player facing right, drawn by the game's own sprite code on a machine of its own, each
// pixel enlarged to `scale` x `scale` so that the desktop need not blow up a 9 x 9 image.
IconPicture playerIcon(int scale);

}  // namespace crunchlet
