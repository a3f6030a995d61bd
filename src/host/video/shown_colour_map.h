// A palette as the bytes of the colours shown.
#pragma once

#include <array>
#include <cstdint>

#include "host/video/shown_component.h"
#include "machine/screen.h"

namespace crunchlet {

// Red, green and blue of each palette entry in turn, as a PNG's palette holds them.
using ShownColourMap = std::array<std::uint8_t, 3 * 256>;

inline ShownColourMap shownColourMapOf(const Palette& palette) {
  ShownColourMap map{};
  for (std::size_t index = 0; index < palette.size(); ++index) {
    const Rgb6& entry = palette[index];
    map[3 * index] = shownComponent(entry.red);
    map[3 * index + 1] = shownComponent(entry.green);
    map[3 * index + 2] = shownComponent(entry.blue);
  }
  return map;
}

}  // namespace crunchlet
