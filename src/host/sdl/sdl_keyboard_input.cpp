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
  awaitingText_.reset();
  if (event.repeat != 0) return std::nullopt;
  KeyMeaning meaning = meaningOfKey(event.keysym.sym, event.keysym.mod);
  switch (meaning.role) {
    case KeyRole::kNothing:
      return std::nullopt;
    case KeyRole::kText:
      awaitingText_ = event.keysym.scancode;
      return std::nullopt;
    case KeyRole::kToggleFullscreen:
      return KeyboardAction{KeyboardAction::Kind::kToggleFullscreen, {}};
    case KeyRole::kSnapshot:
      return KeyboardAction{KeyboardAction::Kind::kSnapshot, {}};
    case KeyRole::kPause:
      return KeyboardAction{KeyboardAction::Kind::kPause, {}};
    case KeyRole::kToggleMute:
      return KeyboardAction{KeyboardAction::Kind::kToggleMute, {}};
    case KeyRole::kAnimation:
      return KeyboardAction{KeyboardAction::Kind::kAnimation, {}};
    case KeyRole::kGameKey:
      repeat_.press(event.keysym.scancode, meaning.key, now);
      return KeyboardAction{KeyboardAction::Kind::kKeystroke, meaning.key};
  }
  return std::nullopt;
}

std::optional<KeyboardAction> KeyboardInput::onText(const SDL_TextInputEvent& event, Nanos now) {
  if (!awaitingText_) return std::nullopt;
  SDL_Scancode physicalKey = *awaitingText_;
  awaitingText_.reset();
  std::optional<Keystroke> key = keystrokeOfText(event.text);
  if (!key) return std::nullopt;
  repeat_.press(physicalKey, *key, now);
  return KeyboardAction{KeyboardAction::Kind::kKeystroke, *key};
}

}  // namespace crunchlet
