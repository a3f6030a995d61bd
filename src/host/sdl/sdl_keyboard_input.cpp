// The window's key and text events turned into keystrokes and host commands.
#include "host/sdl/sdl_keyboard_input.h"

namespace crunchlet {

std::optional<KeyboardAction> KeyboardInput::onEvent(const SDL_Event& event, Nanos now) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return onKeyDown(event.key, now);
    case SDL_KEYUP:
      repeat_.release(event.key.keysym.scancode);
      break;
    case SDL_TEXTINPUT:
      return onText(event.text, now);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) repeat_.releaseAll();
      break;
    default:
      break;
  }
  return std::nullopt;
}

std::optional<KeyboardAction> KeyboardInput::onKeyDown(const SDL_KeyboardEvent& event, Nanos now) {
  // Cleared before the repeat check, so that the text following a desktop repeat finds no key
  // awaited and onText drops it.
  awaitingText_.reset();
  if (event.repeat != 0) return std::nullopt;
  KeyMeaning meaning = meaningOfKey(event.keysym.sym, event.keysym.mod);
  switch (meaning.role) {
    case KeyRole::kNothing:
      return std::nullopt;
    case KeyRole::kText:
      // With Shift+a nothing is returned yet: the scancode of a is kept, and the text "A" then
      // starts the repeat under it, so that the key-up can end it.
      awaitingText_ = event.keysym.scancode;
      return std::nullopt;
    case KeyRole::kWindowKey:
      // Never entered in repeat_, so holding the key gives its action once.
      return KeyboardAction{meaning.action, {}};
    case KeyRole::kGameKey:
      repeat_.press(event.keysym.scancode, meaning.key, now);
      return KeyboardAction{std::nullopt, meaning.key};
  }
  return std::nullopt;
}

std::optional<KeyboardAction> KeyboardInput::onText(const SDL_TextInputEvent& event, Nanos now) {
  if (!awaitingText_) return std::nullopt;
  SDL_Scancode physicalKey = *awaitingText_;
  // Each press yields one keystroke at most: even text with no keystroke, such as "é", uses up the
  // wait.
  awaitingText_.reset();
  std::optional<Keystroke> key = keystrokeOfText(event.text);
  if (!key) return std::nullopt;
  repeat_.press(physicalKey, *key, now);
  return KeyboardAction{std::nullopt, *key};
}

}  // namespace crunchlet
