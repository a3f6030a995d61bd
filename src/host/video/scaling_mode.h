// The scaling modes and picture shapes a player can choose, and their names.
#pragma once

#include <array>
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

// A choice and the name the settings file and the command line give it.
template <typename Value>
struct NamedChoice {
  Value value;
  std::string_view name;
};

// Every choice of each, in the order help texts and messages list them.
inline constexpr std::array<NamedChoice<ScalingMode>, 3> kScalingModeNames{
    {{ScalingMode::kSharp, "sharp"},
     {ScalingMode::kInteger, "integer"},
     {ScalingMode::kNearest, "nearest"}}};
inline constexpr std::array<NamedChoice<Aspect>, 2> kAspectNames{
    {{Aspect::kFourThree, "4:3"}, {Aspect::kSquare, "square"}}};

// The choice of that name in `choices`, if there is one.
template <typename Value, std::size_t Count>
constexpr std::optional<Value> valueNamed(const std::array<NamedChoice<Value>, Count>& choices,
                                          std::string_view name) {
  for (const auto& [value, valueName] : choices) {
    if (valueName == name) return value;
  }
  return std::nullopt;
}

// The name `choices` give `value`; empty when they have none for it.
template <typename Value, std::size_t Count>
constexpr std::string_view nameIn(const std::array<NamedChoice<Value>, Count>& choices,
                                  Value value) {
  for (const auto& [named, valueName] : choices) {
    if (named == value) return valueName;
  }
  return {};
}

std::optional<ScalingMode> scalingModeNamed(std::string_view name);
std::string_view nameOf(ScalingMode mode);
std::optional<Aspect> aspectNamed(std::string_view name);
std::string_view nameOf(Aspect aspect);

}  // namespace crunchlet
