// The game started as one step.
#include "game/game_run.h"

#include "game/run_game.h"

namespace crunchlet {

GameRun::GameRun(Machine& machine, Game& game)
    : machine_(machine), game_(game), step_(runGame(machine, game)) {}

void GameRun::take(Snapshot& snapshot) const {
  machine_.copyTo(snapshot.machine);
  snapshot.game = game_;
}

void GameRun::restore(const Snapshot& snapshot) {
  // Of all the frames only an ended game's own can hold anything (what stopped it).
  step_.forgetFailure();
  machine_.copyFrom(snapshot.machine);
  game_ = snapshot.game;
}

}  // namespace crunchlet
