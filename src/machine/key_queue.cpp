// The keyboard buffer as a ring.
#include "machine/key_queue.h"

namespace crunchlet {

bool KeyQueue::push(Keystroke key) {
  if (size_ == kCapacity) return false;
  keys_[(first_ + size_) % kCapacity] = key;
  ++size_;
  return true;
}

std::optional<Keystroke> KeyQueue::pop() {
  if (size_ == 0) return std::nullopt;
  const Keystroke key = keys_[first_];
  first_ = (first_ + 1) % kCapacity;
  --size_;
  return key;
}

}  // namespace crunchlet
