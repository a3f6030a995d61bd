// The one place every host starts the game and learns how it ended.
#pragma once

#include <memory>

#include "game/game_run.h"
#include "host/script/key_script.h"
#include "machine/machine.h"
#include "state/game.h"

namespace crunchlet {

// The fixes a run plays with: a replay plays as it was recorded, with its script's whatever the
// settings say; a game played from the keyboard takes the settings'.
Fixes fixesOfRun(const KeyScript* replay, Fixes fromSettings);
// All of a run's state, with the run's fixes, on the heap: it is too large for the stack.
std::unique_ptr<Game> newGame(Fixes fixes);

// Runs the whole game on the machine with the given fixes and turns the ways it can end into
// an exit status: 0 when it ends by itself or is asked to quit; any error that stops it is
// reported, and its status given, as reportFailure does.
int runGameOn(Machine& machine, Fixes fixes = {});
// The same on the given game state, which is left as the run ended it, to report on.
int runGameOn(Machine& machine, Game& game);
// The exit status of a run that has ended, its failure reported as runGameOn reports it.
int exitStatusOf(GameRun& run);

}  // namespace crunchlet
