// The windowed run of the game.
#pragma once

#include "host/cli/command_line.h"

namespace crunchlet {

// The game in a window with sound and real keys; returns the exit status.
int runWindowed(const CommandLine& options);

}  // namespace crunchlet
