// The whole run from the speed menu to the text screen.
#pragma once

#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// The whole run: start-up, speed menu, title, the levels, game over, text screen.
// Whatever a wait or a read on the way throws (QuitRequested, MachineError, a host's own
// errors) passes out of it.
Step<> runGame(Machine& machine, Game& game);

}  // namespace crunchlet
