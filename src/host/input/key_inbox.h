// Keys on their way from the window's thread to the game's.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/key_queue.h"
#include "platform/keystroke.h"

namespace crunchlet {

// The keys typed on one thread for a game run on another: locked, and woken by a key. The
// game's side hands them into the machine's own queue, which holds no lock.
class KeyInbox {
 public:
  // From any thread; false when as many keys wait as the keyboard's buffer holds, so that a
  // key typed into a full buffer is dropped as ever.
  bool push(Keystroke key);
  // Moves every waiting key into `queue`, in order; those that find it full are lost.
  void handOver(KeyQueue& queue);
  // Returns once a key waits, or after `longest` at the latest.
  void awaitKey(std::chrono::nanoseconds longest) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable pushed_;
  std::deque<Keystroke> keys_;
};

}  // namespace crunchlet
