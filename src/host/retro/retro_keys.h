// The keys of a libretro front end's keyboard as keystrokes of the game's.
#pragma once

#include <cstdint>
#include <optional>

#include "machine/keystroke.h"

namespace crunchlet {

// The keystroke a key (a RETROK code) typing `character` (UTF-32, 0 for none) gives the game,
// as the window's keyboard gives it; none for a key the game's keyboard did not have.
std::optional<Keystroke> keystrokeOfRetroKey(unsigned keycode, std::uint32_t character);

}  // namespace crunchlet
