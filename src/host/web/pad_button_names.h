// The page's names of a game controller's buttons.
#pragma once

#include <optional>
#include <string_view>

#include "host/input/pad_keys.h"

namespace crunchlet {

// The button the page names `name`: up, down, left, right, a, b, x, start or back.
std::optional<PadButton> padButtonNamed(std::string_view name);

}  // namespace crunchlet
