// A game controller's buttons and stick as keys of the game's keyboard.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include "machine/keystroke.h"

namespace crunchlet {

// The controls of a game controller the game is played with.
enum class PadButton { kUp, kDown, kLeft, kRight, kA, kB, kX, kStart, kBack };

// A key the pad holds down or lets go. `control` tells the pad's held keys apart: a button's
// own number, or kStickControl for the left stick.
struct PadKeyChange {
  bool pressed = false;
  int control = 0;
  Keystroke key;
  friend bool operator==(const PadKeyChange&, const PadKeyChange&) = default;
};

inline constexpr int kStickControl = 100;
// How far from the middle the stick must be pushed before it counts, of 32767.
inline constexpr int kStickDeadZone = 8000;

// One pad's controls as the keys of the game's keyboard: the d-pad and the left stick give the
// arrow keys, A and Start Enter, B and Back Esc, X Space.
class PadKeys {
 public:
  // The keys a button pressed (`down`) or let go changes.
  std::vector<PadKeyChange> button(PadButton button, bool down);
  // The keys the left stick changes by moving to (x, y), each -32768 .. 32767, y down.
  std::vector<PadKeyChange> stick(int x, int y);
  // Every key the pad holds, let go (the pad was pulled out).
  std::vector<PadKeyChange> letGoAll();

 private:
  std::set<PadButton> held_;
  std::optional<PadButton> stickDirection_;
};

// The key a button gives.
Keystroke keystrokeOf(PadButton button);

}  // namespace crunchlet
