// The window's key and text events turned into keystrokes and host commands.
#include "host/sdl/sdl_keyboard_input.h"

namespace crunchlet {

// Follows a key from its press through its text to its release, with awaitingText_ linking the
// first two. A press that types is held back until onText supplies its character.
std::optional<KeyboardAction> KeyboardInput::onEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return onKeyDown(event.key);
    case SDL_KEYUP:
      // Given for any key, whatever its press meant.
      return KeyboardAction{std::nullopt, {}, event.key.keysym.scancode, true};
    case SDL_TEXTINPUT:
      return onText(event.text);
    default:
      break;
  }
  return std::nullopt;
}

std::optional<KeyboardAction> KeyboardInput::onKeyDown(const SDL_KeyboardEvent& event) {
  // Cleared before the repeat check, so text from a held key finds no press waiting and onText
  // drops it.
  awaitingText_.reset();
  if (event.repeat != 0) return std::nullopt;
  KeyMeaning meaning = meaningOfKey(event.keysym.sym, event.keysym.mod);
  switch (meaning.role) {
    case KeyRole::kNothing:
      return std::nullopt;
    case KeyRole::kText:
      awaitingText_ = event.keysym.scancode;
      return std::nullopt;
    case KeyRole::kWindowKey:
      return KeyboardAction{meaning.action, {}};
    case KeyRole::kGameKey:
      return KeyboardAction{std::nullopt, meaning.key, event.keysym.scancode};
  }
  return std::nullopt;
}

std::optional<KeyboardAction> KeyboardInput::onText(const SDL_TextInputEvent& event) {
  if (!awaitingText_) return std::nullopt;
  SDL_Scancode physicalKey = *awaitingText_;
  // Used up even if the text has no keystroke, so one press yields at most one.
  awaitingText_.reset();
  std::optional<Keystroke> key = keystrokeOfText(event.text);
  if (!key) return std::nullopt;
  return KeyboardAction{std::nullopt, *key, physicalKey};
}

}  // namespace crunchlet
