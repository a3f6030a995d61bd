// The keyboard buffer, locked for the thread that fills it.
#include "platform/key_queue.h"

namespace crunchlet {

bool KeyQueue::push(Keystroke key) {
  {
    std::lock_guard lock(mutex_);
    // With 15 keys waiting, a sixteenth is refused and wakes nobody.
    if (keys_.size() >= kCapacity) return false;
    keys_.push_back(key);
  }
  // The inner block has released the mutex by now, so a woken waiter need not block on this
  // thread.
  pushed_.notify_all();
  return true;
}

std::optional<Keystroke> KeyQueue::pop() {
  std::lock_guard lock(mutex_);
  if (keys_.empty()) return std::nullopt;
  Keystroke key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyQueue::awaitKey(std::chrono::nanoseconds longest) const {
  std::unique_lock lock(mutex_);
  // The test also runs before sleeping, so a key already queued returns at once; it stays there
  // for pop().
  pushed_.wait_for(lock, longest, [this] { return !keys_.empty(); });
}

void KeyQueue::clear() {
  std::lock_guard lock(mutex_);
  keys_.clear();
}

std::size_t KeyQueue::size() const {
  std::lock_guard lock(mutex_);
  return keys_.size();
}

}  // namespace crunchlet
