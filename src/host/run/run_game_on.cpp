// The whole game on a machine, its ways of ending turned into an exit status.
#include "host/run/run_game_on.h"

#include <memory>

#include "game/game_run.h"
#include "host/cli/exit_status.h"
#include "host/run/program_output.h"
#include "platform/errors.h"

namespace crunchlet {
int runGameOn(Machine& machine, Fixes fixes) {
  // All of a run's state in one place, too large to keep on the stack.
  const auto game = std::make_unique<Game>();
  game->fixes = fixes;
  return runGameOn(machine, *game);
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
