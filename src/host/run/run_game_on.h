// The one place every host starts the game and learns how it ended.
#pragma once

#include "game/game_run.h"
#include "platform/machine.h"
#include "state/game.h"

namespace crunchlet {

// Runs the whole game on the machine with the given fixes and turns the ways it can end into
// an exit status: 0 when it ends by itself or is asked to quit; any error that stops it is
// reported, and its status given, as reportFailure does.
int runGameOn(Machine& machine, Fixes fixes = {});
// The same on the given game state, which is left as the run ended it, to report on.
int runGameOn(Machine& machine, Game& game);
// The exit status of a run that has ended, its failure reported as runGameOn reports it.
int exitStatusOf(GameRun& run);

}  // namespace crunchlet
