// The window's keyboard: SDL key events in, keystrokes and host commands out.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/sdl/sdl_key_meaning.h"
#include "machine/clock.h"

namespace crunchlet {

// What the window's key events ask for.
struct KeyboardAction {
  std::optional<WindowAction> windowAction;  // none: the keystroke goes to the game
  Keystroke key;
  int physicalKey = 0;  // the game's key on the keyboard, for its repeat and release
  bool letGo = false;   // that key was released; nothing is typed
  friend bool operator==(const KeyboardAction&, const KeyboardAction&) = default;
};

// Turns the window's key and text events into keystrokes and host commands. A typed key
// arrives twice, as a key press and then as its text: it counts once, as the text, and only
// after a first press, since the desktop's own repeat sends text too, which is ignored: held
// keys repeat at the keyboard's rate (PlayerKeys), not the desktop's.
class KeyboardInput {
 public:
  std::optional<KeyboardAction> onEvent(const SDL_Event& event);

 private:
  std::optional<KeyboardAction> onKeyDown(const SDL_KeyboardEvent& event);
  std::optional<KeyboardAction> onText(const SDL_TextInputEvent& event);

  std::optional<SDL_Scancode> awaitingText_;  // a key pressed whose text has not come yet
};

}  // namespace crunchlet
