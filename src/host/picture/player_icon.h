// The game's icon: the player's image as a square RGBA picture.
#pragma once

#include <cstdint>
#include <vector>

namespace crunchlet {

// Desktop icons come in these sizes, and the disc must fit at least once.
inline constexpr int kSmallestIcon = 16;
inline constexpr int kLargestIcon = 1024;

// A square picture of red, green, blue and alpha bytes, row by row.
struct IconPicture {
  int size = 0;
  std::vector<std::uint8_t> rgba;
};

// The player's image as the game draws and colours it, facing left as on the panel's lives,
// enlarged by the largest whole factor that fits `size` (kSmallestIcon .. kLargestIcon),
// centred on a clear background.
IconPicture playerIcon(int size);

}  // namespace crunchlet
