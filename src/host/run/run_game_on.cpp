// The whole game on a machine, its ways of ending turned into an exit status.
#include "host/run/run_game_on.h"

#include <memory>

#include "game/game_run.h"
#include "host/cli/exit_status.h"
#include "host/run/program_output.h"
#include "machine/errors.h"

namespace crunchlet {
Fixes fixesOfRun(const KeyScript* replay, Fixes fromSettings) {
  return replay ? fixesOf(*replay) : fromSettings;
}

std::unique_ptr<Game> newGame(Fixes fixes) {
  auto game = std::make_unique<Game>();
  game->fixes = fixes;
  return game;
}

int runGameOn(Machine& machine, Fixes fixes) {
  return runGameOn(machine, *newGame(fixes));
}

int runGameOn(Machine& machine, Game& game) {
  // Every wait of the machine's host answers at once: it blocks there instead.
  GameRun run(machine, game);
  while (!run.ended()) run.resume();
  return exitStatusOf(run);
}

int exitStatusOf(GameRun& run) {
  try {
    run.finish();
  } catch (const QuitRequested&) {
    return exit_status::kSuccess;
  } catch (const std::exception& error) {
    return reportFailure(error);
  }
  return exit_status::kSuccess;
}

}  // namespace crunchlet
