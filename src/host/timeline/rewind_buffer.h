// The snapshots a timeline goes back to, in memory of a fixed size.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "game/game_run.h"
#include "game/snapshot.h"
#include "machine/clock.h"

namespace crunchlet {

// The game as it stood before its first read, and before some of its reads since, a snapshot
// at least kSpacing of game time after the one before: the newest kRing of them are kept, so
// that they reach back kRing - 1 spacings (over a minute) at the least, in kMostBytes at most.
class RewindBuffer {
 public:
  static constexpr std::size_t kRing = 128;
  static constexpr Nanos kSpacing = kNanosPerSecond / 2;

  // The game before read `read`, at game time `time`.
  struct Kept {
    Snapshot snapshot;
    long read = 0;
    Nanos time = 0;
  };
  static constexpr std::size_t kMostBytes = (kRing + 1) * sizeof(Kept);

  // Whether a snapshot is due at game time `time`: none was taken yet, or the newest is a
  // spacing old; and the time the next falls due.
  bool due(Nanos time) const { return !start_ || time >= nextDue(); }
  Nanos nextDue() const;
  // The game as it waits before read `read` (the read after the newest's), at `time`: the first
  // is kept as the start for good, each after it in the ring, over the oldest once it is full.
  void take(const GameRun& game, long read, Nanos time);
  // The newest kept at `time` or before, from the ring and, where `orStart` or while the ring
  // has lost none of its first, the start; none when every one is later.
  const Kept* newestAt(Nanos time, bool orStart) const;
  // The oldest one newestAt can give.
  const Kept* oldest(bool orStart) const;
  // The start, once taken; its fixes are a load's to change.
  const Kept* start() const { return start_.get(); }
  Kept* start() { return start_.get(); }
  // Those that stand after read `read` go: the game went back to it and on another way.
  void dropAfter(long read);
  // All but the start go: the game began again from it.
  void dropAllButStart();
  // What it holds in memory: at most kMostBytes.
  std::size_t bytes() const;

 private:
  const Kept& at(std::size_t i) const { return *ring_[(first_ + i) % kRing]; }

  std::unique_ptr<Kept> start_;
  // Each slot's memory is made once and used again.
  std::array<std::unique_ptr<Kept>, kRing> ring_;
  std::size_t first_ = 0;
  std::size_t size_ = 0;
  // The ring has lost the oldest of its snapshots: the start is no longer within a spacing.
  bool lostOldest_ = false;
};

}  // namespace crunchlet
