// The tone generator's queue as a timeline on the machine's clock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/clock.h"

namespace crunchlet {

// The speaker's driver steps once every 2048 / 1193180 s; the clock ticks once every
// 65536 / 1193180 s.
inline constexpr std::int64_t kTimerHz = 1193180;
inline constexpr std::int64_t kTimerDivisorPerStep = 2048;
inline constexpr std::int64_t kTimerDivisorPerTick = 65536;

// A tone on the clock's timeline: frequency 0 is a rest.
struct ScheduledTone {
  int frequency = 0;
  Nanos start = 0;
  Nanos end = 0;
  int steps = 0;  // driver steps as queued; a stopped tone ends before its last one
  friend bool operator==(const ScheduledTone&, const ScheduledTone&) = default;
};

// The one-voice tone generator and its queue, kept as a timeline on the machine's clock, so
// that lengths and gaps follow that clock whoever plays the sound (or no one does). The game
// appends; whoever plays the sound reads what sounds when. Plain data, copied with the rest of
// the machine; an audio thread reads a copy of its own (host/sound/shared_tones.h).
class ToneQueue {
 public:
  // The tones the timeline holds at most: a second of the shortest the rules play, and more.
  static constexpr std::size_t kCapacity = 256;

  struct Counts {
    int waiting = 0;    // queued, not yet started
    int remaining = 0;  // driver steps left of the sounding tone, 0 when silent
  };

  // Appends a tone of `steps` driver steps; it starts when the one before it ends, or now.
  void append(int frequency, int steps, Nanos now);
  // Silence at once and an empty queue: tones not yet started are dropped and the sounding one
  // is cut short at `now`.
  void stopAll(Nanos now);
  // What the speaker driver would report at `now`.
  Counts counts(Nanos now) const;
  // The earliest time after `now` at which counts() can differ from counts(now): a step of
  // the sounding tone ends, or it does, or a waiting one starts.
  Nanos nextChange(Nanos now) const;
  // The tones that sound at any time within [from, to), oldest first. Only the game's own
  // clock forgets tones: an audio thread may ask for times the game has not reached yet.
  std::vector<ScheduledTone> tonesBetween(Nanos from, Nanos to) const;

 private:
  // The i-th tone held, oldest first.
  const ScheduledTone& at(std::size_t i) const { return timeline_[(first_ + i) % kCapacity]; }
  ScheduledTone& at(std::size_t i) { return timeline_[(first_ + i) % kCapacity]; }
  void dropOldest() {
    first_ = (first_ + 1) % kCapacity;
    --size_;
  }

  std::array<ScheduledTone, kCapacity> timeline_{};
  std::size_t first_ = 0;
  std::size_t size_ = 0;
};

}  // namespace crunchlet
