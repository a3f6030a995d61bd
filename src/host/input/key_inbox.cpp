// The inbox's lock, its wake-up and the hand-over.
#include "host/input/key_inbox.h"

namespace crunchlet {

bool KeyInbox::push(Keystroke key) {
  {
    const std::lock_guard lock(mutex_);
    if (keys_.size() >= KeyQueue::kCapacity) return false;
    keys_.push_back(key);
  }
  // Told after the lock is let go, so the woken thread need not wait for it again.
  pushed_.notify_all();
  return true;
}

void KeyInbox::handOver(KeyQueue& queue) {
  const std::lock_guard lock(mutex_);
  for (const Keystroke key : keys_) queue.push(key);
  keys_.clear();
}

void KeyInbox::awaitKey(std::chrono::nanoseconds longest) const {
  std::unique_lock lock(mutex_);
  // A key already waiting ends this at once, and a wake-up without one goes back to waiting. The
  // key stays here until handOver takes it.
  pushed_.wait_for(lock, longest, [this] { return !keys_.empty(); });
}

}  // namespace crunchlet
