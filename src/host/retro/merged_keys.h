// The keys of the game held by the keyboard and the pad together, as one key state.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>

#include "machine/keystroke.h"

namespace crunchlet {

// A key of the game pressed (`pressed`) or let go.
struct KeyChange {
  bool pressed = false;
  Keystroke key;
  friend bool operator==(const KeyChange&, const KeyChange&) = default;
};

// Which keys of the game are held, and by what: a front end reports a keyboard key that it also
// binds to its pad on both, and the game must see one key. A key of the game is pressed when
// the first of its holders takes it and let go when the last lets go. Plain data, kept in a
// state with the game.
class MergedKeys {
 public:
  // Holders: the keyboard's keys by their code, below kKeyboardHolders, then the pad's controls.
  static constexpr std::size_t kKeyboardHolders = 512;
  static constexpr std::size_t kPadHolders = 16;
  static constexpr std::size_t kHolders = kKeyboardHolders + kPadHolders;

  // `holder` takes `key`; the change, if the game's key was not held already.
  std::optional<KeyChange> press(std::size_t holder, Keystroke key);
  // `holder` lets go of its key; the change, if no other holder keeps it.
  std::optional<KeyChange> release(std::size_t holder);
  // Whether `holder` holds a key.
  bool holds(std::size_t holder) const { return held_.test(holder); }

 private:
  bool anyHolds(Keystroke key) const;

  std::bitset<kHolders> held_;
  std::array<Keystroke, kHolders> keys_{};
};

}  // namespace crunchlet
