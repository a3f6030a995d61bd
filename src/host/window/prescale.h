#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace crunchlet {

// Enlarges the screen's `source` colours (320 x 200) by whole factors into `destination`, whose
// rows are `pitch` colours apart: every screen pixel becomes a block of factorX by factorY.
void prescale(std::span<const std::uint32_t> source, int factorX, int factorY,
              std::uint32_t* destination, std::ptrdiff_t pitch);

}  // namespace crunchlet
