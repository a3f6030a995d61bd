// The keyboard's buffer of keystrokes waiting for the game, shared between threads.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/keystroke.h"

namespace crunchlet {

// The keyboard's own buffer: filled by the keyboard (another thread in the windowed host),
// emptied by the game. A key pressed while it is full is lost.
class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 15;

  bool push(Keystroke key);  // false when the key was dropped
  // The oldest waiting key, taken out; none when the queue is empty. Never waits.
  std::optional<Keystroke> pop();
  // Returns once a key waits, or after `longest` at the latest.
  void awaitKey(std::chrono::nanoseconds longest) const;
  // Every waiting key is thrown away.
  void clear();
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable pushed_;
  std::deque<Keystroke> keys_;
};

}  // namespace crunchlet
