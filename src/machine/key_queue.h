// The keyboard's buffer of keystrokes waiting for the game.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "machine/keystroke.h"

namespace crunchlet {

// The keyboard's own buffer: filled by the host, emptied by the game. A key pressed while it is
// full is lost. Plain data, copied with the rest of the machine; a host pushes its keys while the
// game has handed the thread back.
class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 15;

  bool push(Keystroke key);  // false when the key was dropped
  // The oldest waiting key, taken out; none when the queue is empty. Never waits.
  std::optional<Keystroke> pop();
  // Every waiting key is thrown away.
  void clear() { size_ = 0; }
  std::size_t size() const { return size_; }

 private:
  std::array<Keystroke, kCapacity> keys_{};
  std::size_t first_ = 0;  // where the oldest waits
  std::size_t size_ = 0;
};

}  // namespace crunchlet
