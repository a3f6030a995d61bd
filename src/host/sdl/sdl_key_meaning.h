// What an SDL key means to the game or the host.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>

#include "host/input/window_keys.h"
#include "machine/keystroke.h"

namespace crunchlet {

// What pressing a key of a modern keyboard means.
enum class KeyRole {
  kNothing,    // a modifier alone, or a key the game's keyboard did not have
  kGameKey,    // the keystroke below goes to the game
  kText,       // the keystroke comes with the text the key types (Shift+a types "A")
  kWindowKey,  // the action below is the window's, never seen by the game
};

struct KeyMeaning {
  KeyRole role = KeyRole::kNothing;
  Keystroke key;
  WindowAction action{};
  friend bool operator==(const KeyMeaning&, const KeyMeaning&) = default;
};

KeyMeaning meaningOfKey(SDL_Keycode key, Uint16 modifiers);

// The keystroke of a typed character; only plain ASCII has one.
std::optional<Keystroke> keystrokeOfText(std::string_view utf8);

}  // namespace crunchlet
