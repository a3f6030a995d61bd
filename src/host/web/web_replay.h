// A key script replayed in the page on the headless rules.
#pragma once

#include <string>

#include "host/script/script_player.h"

namespace crunchlet {

struct ReplayOutcome {
  int status = 0;       // as the program's exit status
  long playFrames = 0;  // of the game as it ended
  Nanos clock = 0;      // the virtual clock's reading at the end
};

// Replays `text`, named `name` in its messages, as `crunchlet --headless --script` does: the
// virtual clock, the same script player and patience, every shot handed to `takeShot`, and the
// same messages on standard error.
ReplayOutcome replayScript(const std::string& text, const std::string& name,
                           const ShotTaker& takeShot);

}  // namespace crunchlet
