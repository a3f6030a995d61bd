// The browser's names of keys as the game's keyboard types them.
#pragma once

#include <optional>
#include <string_view>

#include "machine/keystroke.h"

namespace crunchlet {

// What the key the browser names `key` (KeyboardEvent.key) types on the game's keyboard, as
// the window's keys do; none for a key the page leaves to the browser: Tab moves the focus,
// and the function keys are the browser's (F5 reloads, F11 and F12 are its own).
std::optional<Keystroke> keystrokeOfBrowserKey(std::string_view key);

}  // namespace crunchlet
