// The game started as one step.
#include "game/game_run.h"

#include "game/run_game.h"

namespace crunchlet {

GameRun::GameRun(Machine& machine, Game& game) : machine_(machine), step_(runGame(machine, game)) {}

}  // namespace crunchlet
