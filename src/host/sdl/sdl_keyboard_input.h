// The window's keyboard: SDL key events in, keystrokes and host commands out.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/input/key_repeat.h"
#include "host/sdl/sdl_key_meaning.h"

namespace crunchlet {

// What the window's key events ask for.
struct KeyboardAction {
  std::optional<WindowAction> windowAction;  // none: the keystroke goes to the game
  Keystroke key;
  friend bool operator==(const KeyboardAction&, const KeyboardAction&) = default;
};

// Turns the window's key and text events into keystrokes and host commands. A typed key
// arrives twice, as a key press and then as its text: it counts once, as the text, and only
// after a first press, since the desktop's own repeat sends text too. Held keys repeat at the
// keyboard's rate, not the desktop's.
class KeyboardInput {
 public:
  std::optional<KeyboardAction> onEvent(const SDL_Event& event, Nanos now);

  // The fastest repeat (250 ms, then 30 a second), or the keyboard's own at power-on.
  void useRepeat(bool fastest) { repeat_.setTiming(fastest ? kFastestRepeat : kPowerOnRepeat); }
  // A key held down elsewhere (a pad's) repeats like the keyboard's own, the last one pressed.
  void hold(int physicalKey, Keystroke key, Nanos now) { repeat_.press(physicalKey, key, now); }
  void letGo(int physicalKey) { repeat_.release(physicalKey); }
  // Every held key stops repeating until pressed again.
  void releaseAll() { repeat_.releaseAll(); }
  std::optional<Nanos> nextRepeat() const { return repeat_.nextDue(); }
  std::optional<Keystroke> repeatDue(Nanos now) { return repeat_.takeDue(now); }

 private:
  std::optional<KeyboardAction> onKeyDown(const SDL_KeyboardEvent& event, Nanos now);
  std::optional<KeyboardAction> onText(const SDL_TextInputEvent& event, Nanos now);

  KeyRepeat repeat_;
  std::optional<SDL_Scancode> awaitingText_;  // a key pressed whose text has not come yet
};

}  // namespace crunchlet
