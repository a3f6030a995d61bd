// Snapshots kept in a ring of fixed size beside the start.
#include "host/timeline/rewind_buffer.h"

namespace crunchlet {

Nanos RewindBuffer::nextDue() const {
  if (!start_) return 0;
  const Kept& newest = size_ == 0 ? *start_ : at(size_ - 1);
  return newest.time + kSpacing;
}

// Spacing and order are the caller's to keep: reads and times must rise from one call to the next,
// as newestAt and dropAfter go from the newest down and stop at the first that fits.
void RewindBuffer::take(const GameRun& game, long read, Nanos time) {
  Kept* kept = nullptr;
  if (!start_) {
    start_ = std::make_unique<Kept>();
    kept = start_.get();
  } else {
    if (size_ == kRing) {
      // Moving first_ on frees the very slot filled next: from first_ 0 with 128 kept it becomes
      // 1, and (1 + 127) % 128 is 0, so the oldest snapshot's memory is written over.
      first_ = (first_ + 1) % kRing;
      --size_;
      lostOldest_ = true;
    }
    std::unique_ptr<Kept>& slot = ring_[(first_ + size_) % kRing];
    if (!slot) slot = std::make_unique<Kept>();
    kept = slot.get();
    ++size_;
  }
  game.take(kept->snapshot);
  kept->read = read;
  kept->time = time;
}

const RewindBuffer::Kept* RewindBuffer::newestAt(Nanos time, bool orStart) const {
  for (std::size_t i = size_; i > 0; --i) {
    if (at(i - 1).time <= time) return &at(i - 1);
  }
  if ((orStart || !lostOldest_) && start_ && start_->time <= time) return start_.get();
  return nullptr;
}

const RewindBuffer::Kept* RewindBuffer::oldest(bool orStart) const {
  if (orStart || !lostOldest_) return start_.get();
  // The ring is not empty here: lostOldest_ is set just before a slot is filled and cleared
  // whenever the ring empties.
  return &at(0);
}

// With none left in the ring the start is the one before the next again.
void RewindBuffer::dropAfter(long read) {
  while (size_ > 0 && at(size_ - 1).read > read) --size_;
  if (size_ == 0) lostOldest_ = false;
}

void RewindBuffer::dropAllButStart() {
  size_ = 0;
  lostOldest_ = false;
}

std::size_t RewindBuffer::bytes() const {
  std::size_t bytes = start_ ? sizeof(Kept) : 0;
  for (const std::unique_ptr<Kept>& slot : ring_) bytes += slot ? sizeof(Kept) : 0;
  return bytes;
}

}  // namespace crunchlet
