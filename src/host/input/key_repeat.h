// The keyboard's typematic repeat and its two timings.
#pragma once

#include <optional>

#include "machine/clock.h"
#include "machine/keystroke.h"

namespace crunchlet {

struct RepeatTiming {
  Nanos delay;     // from the press to the first repeat
  Nanos interval;  // between repeats
};

// A PC/AT keyboard at power-on: 500 ms, then about 10.9 a second.
inline constexpr RepeatTiming kPowerOnRepeat{500'000'000, kNanosPerSecond * 10 / 109};
// Its fastest setting: 250 ms, then 30 a second.
inline constexpr RepeatTiming kFastestRepeat{250'000'000, kNanosPerSecond / 30};

// The keyboard's own typematic repeat: the key pressed last repeats while it is held, whatever
// the desktop's repeat setting says.
class KeyRepeat {
 public:
  void setTiming(RepeatTiming timing) { timing_ = timing; }

  // `physicalKey` tells the keys apart for their release.
  void press(int physicalKey, Keystroke key, Nanos now);
  void release(int physicalKey);
  void releaseAll() { held_.reset(); }

  // When the next repeat is due, if a key is held.
  std::optional<Nanos> nextDue() const;
  // The repeat due by `now`, if any. A repeat that is late by more than one interval does
  // not make up for the ones missed.
  std::optional<Keystroke> takeDue(Nanos now);

 private:
  struct Held {
    int physicalKey;
    Keystroke key;
    Nanos due;
  };
  RepeatTiming timing_ = kPowerOnRepeat;
  std::optional<Held> held_;
};

}  // namespace crunchlet
