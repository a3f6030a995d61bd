// What a headless run prints about itself: its result and its speed.
#pragma once

#include <optional>
#include <string>

#include "host/script/timeline_counts.h"
#include "machine/clock.h"
#include "state/game.h"

namespace crunchlet {

// What a headless run counted, for the lines it prints about itself.
struct RunCounts {
  long keyboardReads = 0;
  long playFrames = 0;
  Nanos gameTime = 0;
  double wallSeconds = 0;
  // How the game the script holds was made, where its head says (timeline_counts.h).
  std::optional<TimelineCounts> timeline;
};

// --report: the result of the run, one "name value" line each, so that a recorded game can
// be checked from its key script alone; the rewinds and loads that made it where its head says
// them; the last line names the fixes it played with. The spare lives are the panel's, as it
// showed them last: a game over leaves none, whatever the count fell to.
std::string runReport(const GameState& state, Fixes fixes, const RunCounts& counts);
// The names of the fixes, separated by blanks; "none" for none.
std::string fixNames(Fixes fixes);

// --timedemo: how fast the run went, on one line.
std::string timedemoLine(const std::string& scriptName, const RunCounts& counts);

}  // namespace crunchlet
