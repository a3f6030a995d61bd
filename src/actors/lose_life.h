// Losing a life when a ghost touches the player outside power mode.
#pragma once

#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// Erases both ghosts, dissolves the player pixel by pixel with a tone each, takes a life and
// redraws the icons, puts the player and the ghosts back at their starts and, unless lives
// fell below 0, waits in the ready pause for a key. Pellets and directions stay as they are.
Step<> loseLife(Machine& machine, Game& game);

}  // namespace crunchlet
