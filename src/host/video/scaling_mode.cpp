// The scaling modes' and shapes' names, both ways.
#include "host/video/scaling_mode.h"

#include <array>

namespace crunchlet {

namespace {

// Names must match whole and in case: "Sharp" or an empty name finds nothing, and the caller
// decides what that means.
template <typename Value, std::size_t Count>
std::optional<Value> valueNamed(const std::array<NamedChoice<Value>, Count>& choices,
                                std::string_view name) {
  for (const auto& [value, valueName] : choices) {
    if (valueName == name) return value;
  }
  return std::nullopt;
}

// The view returned points into the table's own literals, so it stays valid for the whole run.
template <typename Value, std::size_t Count>
std::string_view nameIn(const std::array<NamedChoice<Value>, Count>& choices, Value value) {
  for (const auto& [named, valueName] : choices) {
    if (named == value) return valueName;
  }
  // Reached only by a value the table does not list, so a new enumerator needs its entry there.
  return {};
}

}  // namespace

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
