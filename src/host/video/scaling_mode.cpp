// The scaling modes' and shapes' names, both ways.
#include "host/video/scaling_mode.h"

#include <array>
#include <utility>

namespace crunchlet {

namespace {

constexpr std::array kScalingNames{std::pair{ScalingMode::kSharp, std::string_view{"sharp"}},
                                   std::pair{ScalingMode::kInteger, std::string_view{"integer"}},
                                   std::pair{ScalingMode::kNearest, std::string_view{"nearest"}}};
constexpr std::array kAspectNames{std::pair{Aspect::kFourThree, std::string_view{"4:3"}},
                                  std::pair{Aspect::kSquare, std::string_view{"square"}}};

template <typename Value, std::size_t Count>
std::optional<Value> valueNamed(const std::array<std::pair<Value, std::string_view>, Count>& names,
                                std::string_view name) {
  for (const auto& [value, valueName] : names) {
    if (valueName == name) return value;
  }
  return std::nullopt;
}

template <typename Value, std::size_t Count>
std::string_view nameIn(const std::array<std::pair<Value, std::string_view>, Count>& names,
                        Value value) {
  for (const auto& [named, valueName] : names) {
    if (named == value) return valueName;
  }
  return {};
}

}  // namespace

std::optional<ScalingMode> scalingModeNamed(std::string_view name) {
  return valueNamed(kScalingNames, name);
}
std::string_view nameOf(ScalingMode mode) {
  return nameIn(kScalingNames, mode);
}
std::optional<Aspect> aspectNamed(std::string_view name) {
  return valueNamed(kAspectNames, name);
}
std::string_view nameOf(Aspect aspect) {
  return nameIn(kAspectNames, aspect);
}

}  // namespace crunchlet
