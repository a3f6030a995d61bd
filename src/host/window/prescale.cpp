/*
 * Widens each screen row once, pixel by pixel, into the first row of its block, then copies that
 * finished row downwards.
 */
#include "host/window/prescale.h"

#include <algorithm>

#include "platform/screen.h"

namespace crunchlet {

void prescale(std::span<const std::uint32_t> source, int factorX, int factorY,
              std::uint32_t* destination, std::ptrdiff_t pitch) {
  const std::size_t rowWidth = static_cast<std::size_t>(kScreenWidth) * factorX;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint32_t* from = source.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    // With factorY 3 and pitch 1000, screen row 2 starts 2 * 3 * 1000 = 6000 colours in.
    std::uint32_t* first = destination + static_cast<std::ptrdiff_t>(y) * factorY * pitch;
    std::uint32_t* to = first;
    for (int x = 0; x < kScreenWidth; ++x) to = std::fill_n(to, factorX, from[x]);
    // The rest of the block's rows are copies of its first.
    for (int copy = 1; copy < factorY; ++copy) {
      // Copies rowWidth colours, not pitch, so any padding at a row's end stays untouched; rows
      // closer together than rowWidth would overlap.
      std::copy_n(first, rowWidth, first + copy * pitch);
    }
  }
}

}  // namespace crunchlet
