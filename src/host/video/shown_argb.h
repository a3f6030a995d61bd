// A palette entry as the 32-bit ARGB colour the window shows.
#pragma once

#include <cstdint>

#include "host/video/shown_component.h"
#include "machine/screen.h"

namespace crunchlet {

// The entry opaque, each component as shownComponent makes it.
inline std::uint32_t shownArgb(Rgb6 entry) {
  auto byte = [](std::uint8_t component) { return std::uint32_t{shownComponent(component)}; };
  return 0xFF000000u | byte(entry.red) << 16 | byte(entry.green) << 8 | byte(entry.blue);
}

}  // namespace crunchlet
