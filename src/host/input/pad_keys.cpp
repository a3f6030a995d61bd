// Which key each pad control gives, and the stick's dead zone.
#include "host/input/pad_keys.h"

#include <cstdlib>

namespace crunchlet {

namespace {

std::optional<PadButton> stickDirectionAt(int x, int y) {
  // The axis pushed further decides: the game steers one way at a time.
  if (std::abs(x) <= kStickDeadZone && std::abs(y) <= kStickDeadZone) return std::nullopt;
  // A tie goes to the horizontal axis: (9000, 9000) is right and (-9000, 9000) is left. The dead
  // zone is tested on each axis by itself, so (8000, 8000) is still no direction and (8001, 0) is
  // right.
  if (std::abs(x) >= std::abs(y)) return x < 0 ? PadButton::kLeft : PadButton::kRight;
  return y < 0 ? PadButton::kUp : PadButton::kDown;
}

}  // namespace

Keystroke keystrokeOf(PadButton button) {
  switch (button) {
    case PadButton::kUp:
      return Keystroke::ofExtended(scan::kUp);
    case PadButton::kDown:
      return Keystroke::ofExtended(scan::kDown);
    case PadButton::kLeft:
      return Keystroke::ofExtended(scan::kLeft);
    case PadButton::kRight:
      return Keystroke::ofExtended(scan::kRight);
    case PadButton::kA:
    case PadButton::kStart:
      return Keystroke::ofCharacter(key::kEnter);
    case PadButton::kB:
    case PadButton::kBack:
      return Keystroke::ofCharacter(key::kEsc);
    case PadButton::kX:
      return Keystroke::ofCharacter(key::kSpace);
  }
  return {};
}

std::vector<PadKeyChange> PadKeys::button(PadButton button, bool down) {
  // The set tells whether anything changed: a press of a button already held, or the release of
  // one not held, gives no key change.
  bool changed = down ? held_.insert(button).second : held_.erase(button) > 0;
  if (!changed) return {};
  // A and Start both give Enter, but each carries its own control number, so letting go of one is
  // not taken for the other.
  return {{down, static_cast<int>(button), keystrokeOf(button)}};
}

std::vector<PadKeyChange> PadKeys::stick(int x, int y) {
  std::optional<PadButton> direction = stickDirectionAt(x, y);
  // Moving further the same way gives nothing: from (10000, 0) to (20000, 5000) the stick stays
  // right.
  if (direction == stickDirection_) return {};
  std::vector<PadKeyChange> changes;
  // The old key is let go before the new one is pressed. Both carry kStickControl, so in the other
  // order the release would read as that of the new key.
  if (stickDirection_) changes.push_back({false, kStickControl, keystrokeOf(*stickDirection_)});
  stickDirection_ = direction;
  if (direction) changes.push_back({true, kStickControl, keystrokeOf(*direction)});
  return changes;
}

std::vector<PadKeyChange> PadKeys::letGoAll() {
  std::vector<PadKeyChange> changes;
  for (PadButton button : held_)
    changes.push_back({false, static_cast<int>(button), keystrokeOf(button)});
  // With the set and the direction emptied, a release that arrives afterwards finds nothing held
  // and gives no second change.
  held_.clear();
  if (stickDirection_) changes.push_back({false, kStickControl, keystrokeOf(*stickDirection_)});
  stickDirection_.reset();
  return changes;
}

}  // namespace crunchlet
