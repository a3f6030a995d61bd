// A game controller's buttons by the names the page gives them.
#include "host/web/pad_button_names.h"

#include <array>

namespace crunchlet {

namespace {

// Finds a controller button by its name in a small fixed table, taking the first entry that
// matches. The match is exact, so "A" is not "a", and a name not listed gives no button.
struct NamedButton {
  std::string_view name;
  PadButton button;
};

constexpr std::array<NamedButton, 9> kNamedButtons = {{
    {"up", PadButton::kUp},
    {"down", PadButton::kDown},
    {"left", PadButton::kLeft},
    {"right", PadButton::kRight},
    {"a", PadButton::kA},
    {"b", PadButton::kB},
    {"x", PadButton::kX},
    {"start", PadButton::kStart},
    {"back", PadButton::kBack},
}};

}  // namespace

std::optional<PadButton> padButtonNamed(std::string_view name) {
  for (const NamedButton& named : kNamedButtons) {
    if (named.name == name) return named.button;
  }
  return std::nullopt;
}

}  // namespace crunchlet
