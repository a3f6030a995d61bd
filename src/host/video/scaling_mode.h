// The scaling modes and picture shapes a player can choose, and their names.
#pragma once

#include <optional>
#include <string_view>

namespace crunchlet {

// How the 320 x 200 screen is blown up to the window.
enum class ScalingMode {
  kSharp,    // whole multiples by nearest neighbour, the last stretch to the letterbox smoothed
  kInteger,  // whole multiples only, with a black border
  kNearest,  // nearest neighbour straight to the letterbox; rows come out unevenly tall
};

// The shape the screen is shown in.
enum class Aspect {
  kFourThree,  // as on the monitor: the 320 x 200 pixels fill a 4:3 picture
  kSquare,     // every pixel square, 16:10
};

// The names the settings file and the command line use.
std::optional<ScalingMode> scalingModeNamed(std::string_view name);
std::string_view nameOf(ScalingMode mode);
std::optional<Aspect> aspectNamed(std::string_view name);
std::string_view nameOf(Aspect aspect);

}  // namespace crunchlet
