// Where a timeline's keys are kept as it is played.
#pragma once

#include "host/script/key_script.h"
#include "host/script/timeline_counts.h"
#include "machine/keystroke.h"
#include "state/fixes.h"

namespace crunchlet {

// A record of the keys a game reads (a recording's file), which follows its timeline: keys
// added as they are read, and all of it written afresh where the timeline went back or began
// again from a save.
class TimelineRecord {
 public:
  virtual ~TimelineRecord() = default;
  // The key read `readNumber` returned, after every key kept so far.
  virtual void record(long readNumber, Keystroke key) = 0;
  // From here on the record holds the key lines of `keys` alone, played with `fixes`, and says
  // `counts` at its head.
  virtual void rewrite(Fixes fixes, TimelineCounts counts, const KeyScript& keys) = 0;
};

}  // namespace crunchlet
