// The page's icons at build time: the game's icon, as the desktop's is drawn, for node to
// write as PNG files (cmake/web_icons.mjs).
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "host/picture/player_icon.h"

extern "C" {

// The game's icon of `size` x `size` as RGBA rows, which the caller frees.
EMSCRIPTEN_KEEPALIVE std::uint8_t* crunchlet_icon(int size) {
  const crunchlet::IconPicture icon = crunchlet::playerIcon(size);
  auto* rgba = static_cast<std::uint8_t*>(std::malloc(icon.rgba.size()));
  if (rgba != nullptr) std::copy(icon.rgba.begin(), icon.rgba.end(), rgba);
  return rgba;
}

}  // extern "C"
