// What a headless run records as it goes, told of its clock and its keyboard reads.
#pragma once

#include <limits>

#include "machine/machine.h"

namespace crunchlet {

// Something a headless run records as it goes (its pictures, its sound), told of the run's
// clock and keyboard reads by the host.
class RunCapture {
 public:
  static constexpr Nanos kNever = std::numeric_limits<Nanos>::max();

  virtual ~RunCapture() = default;
  // The clock reached `now`; returns when the capture next wants to hear of it.
  virtual Nanos clockReached(const Machine& machine, Nanos now) = 0;
  // Just before the given keyboard read, at `now`; returns as clockReached does.
  virtual Nanos beforeKeyboardRead(const Machine& machine, long readNumber, Nanos now) = 0;
  // The run ended at `end`: the capture is written, unless it was already.
  virtual void finish(const Machine& machine, Nanos end) = 0;
};

}  // namespace crunchlet
