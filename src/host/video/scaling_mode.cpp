// The scaling modes' and shapes' names, both ways.
#include "host/video/scaling_mode.h"

namespace crunchlet {

std::optional<ScalingMode> scalingModeNamed(std::string_view name) {
  return valueNamed(kScalingModeNames, name);
}
std::string_view nameOf(ScalingMode mode) {
  return nameIn(kScalingModeNames, mode);
}
std::optional<Aspect> aspectNamed(std::string_view name) {
  return valueNamed(kAspectNames, name);
}
std::string_view nameOf(Aspect aspect) {
  return nameIn(kAspectNames, aspect);
}

}  // namespace crunchlet
