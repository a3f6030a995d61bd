// How a 6-bit palette component is shown as a byte.
#pragma once

#include <cstdint>

namespace crunchlet {

// A 6-bit palette component v as a byte of the picture shown, in the window and the snapshots
// alike: floor(255 * v / 63), cut down, not rounded.
constexpr std::uint8_t shownComponent(std::uint8_t v) {
  return static_cast<std::uint8_t>(255 * v / 63);
}

}  // namespace crunchlet
