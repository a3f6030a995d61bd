// The mends a run may turn on: departures from the game as it always played, each off unless
// asked for, so that a recording replays the same wherever its fixes are read from.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace crunchlet {

enum class Fix : unsigned {
  // The player's image is drawn with the ghosts that overlap it lifted off and put back, so a
  // ghost erased later leaves no pixels of its own colours behind.
  kGhostTrails = 1u << 0,
};

inline constexpr std::array<Fix, 1> kAllFixes = {Fix::kGhostTrails};

// The name a key script, the settings and the command line give the fix.
constexpr std::string_view nameOf(Fix fix) {
  switch (fix) {
    case Fix::kGhostTrails:
      return "ghost-trails";
  }
  return "";
}

// The fix of that name, if there is one.
constexpr std::optional<Fix> fixNamed(std::string_view name) {
  for (const Fix fix : kAllFixes) {
    if (nameOf(fix) == name) return fix;
  }
  return std::nullopt;
}

// The fixes one run plays with, chosen before it starts; none by default.
class Fixes {
 public:
  constexpr Fixes() = default;

  constexpr bool has(Fix fix) const { return (bits_ & static_cast<unsigned>(fix)) != 0; }
  constexpr void add(Fix fix) { bits_ |= static_cast<unsigned>(fix); }
  constexpr void set(Fix fix, bool on) {
    if (on) {
      add(fix);
    } else {
      bits_ &= ~static_cast<unsigned>(fix);
    }
  }
  constexpr bool none() const { return bits_ == 0; }

  friend constexpr bool operator==(Fixes, Fixes) = default;

 private:
  unsigned bits_ = 0;
};

}  // namespace crunchlet
