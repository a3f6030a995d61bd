// The keyboard's events and the pad's reading turned into the game's key changes.
#include "host/retro/retro_input.h"

#include <libretro.h>

#include <array>

#include "host/retro/retro_keys.h"

namespace crunchlet {

namespace {

static_assert(RETROK_LAST <= MergedKeys::kKeyboardHolders, "every key code holds a key");

constexpr std::array kPadButtons = {PadButton::kUp,    PadButton::kDown,  PadButton::kLeft,
                                    PadButton::kRight, PadButton::kA,     PadButton::kB,
                                    PadButton::kX,     PadButton::kStart, PadButton::kBack};
// The stick holds a key of its own, after the buttons.
constexpr std::size_t kStickHolder = kPadButtons.size();
static_assert(kStickHolder < MergedKeys::kPadHolders, "every pad control holds a key");

bool holds(PadReading pad, PadButton button) {
  return (pad.buttons & (1U << static_cast<unsigned>(button))) != 0;
}

std::size_t padHolder(int control) {
  // The nine buttons listed put the stick at kKeyboardHolders + 9. Pad holders start past the
  // keyboard's, so a key code and a pad control never share one.
  const auto index = control == kStickControl ? kStickHolder : static_cast<std::size_t>(control);
  return MergedKeys::kKeyboardHolders + index;
}

void add(std::optional<KeyChange> change, std::vector<KeyChange>& out) {
  if (change) out.push_back(*change);
}

}  // namespace

std::vector<KeyChange> RetroInput::frame(std::span<const KeyboardEvent> events, PadReading pad) {
  std::vector<KeyChange> changes;
  bool keyboardKeyWentDown = false;
  for (const KeyboardEvent& event : events) {
    // Noted before the key is looked up, so a key that gives the game no keystroke still marks
    // this frame's pad presses as echoes.
    keyboardKeyWentDown = keyboardKeyWentDown || event.down;
    if (!event.down) {
      // Let go by key code alone: the character that comes with the release plays no part.
      add(keys_.release(event.keycode), changes);
      continue;
    }
    const std::optional<Keystroke> key = keystrokeOfRetroKey(event.keycode, event.character);
    if (!key) continue;
    add(keys_.press(event.keycode, *key), changes);
    // A character that comes alone has no key to be let go of.
    if (event.keycode == 0) add(keys_.release(0), changes);
  }
  for (const PadButton button : kPadButtons) {
    // Only a button that differs from the last frame's reading is passed on, so pad_ must keep the
    // old reading until the loop is done.
    if (holds(pad, button) != holds(pad_, button)) {
      padChanges(padKeys_.button(button, holds(pad, button)), keyboardKeyWentDown, changes);
    }
  }
  padChanges(padKeys_.stick(pad.stickX, pad.stickY), keyboardKeyWentDown, changes);
  pad_ = pad;
  return changes;
}

void RetroInput::padChanges(const std::vector<PadKeyChange>& changes, bool echoes,
                            std::vector<KeyChange>& out) {
  for (const PadKeyChange& change : changes) {
    // Releases go through even in an echo frame, or a key pressed by the pad earlier would stay
    // held. A press dropped as an echo is not tried again while the button stays down, as pad_
    // already shows it held.
    if (!change.pressed) {
      add(keys_.release(padHolder(change.control)), out);
    } else if (!echoes) {
      add(keys_.press(padHolder(change.control), change.key), out);
    }
  }
}

// The pad's own record of what it holds follows from its reading.
void RetroInput::returnTo(const Place& place) {
  keys_ = place.keys;
  pad_ = place.pad;
  padKeys_ = PadKeys();
  for (const PadButton button : kPadButtons) {
    // The changes returned here and for the stick are dropped, since the restored keys_ already
    // accounts for them.
    if (holds(pad_, button)) padKeys_.button(button, true);
  }
  padKeys_.stick(pad_.stickX, pad_.stickY);
}

}  // namespace crunchlet
