// The run with no window and no sound, as the command line asks for it.
#pragma once

#include "host/cli/command_line.h"

namespace crunchlet {

// The game with no window and no sound, on a virtual clock, fed by a key script; returns the
// exit status.
int runHeadless(const CommandLine& options);

}  // namespace crunchlet
