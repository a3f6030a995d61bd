// The whole game on a machine, its ways of ending turned into an exit status.
#include "host/run/run_game_on.h"

#include <memory>

#include "game/run_game.h"
#include "host/capture/replaced_file.h"
#include "host/cli/exit_status.h"
#include "host/cli/report_failure.h"
#include "host/picture/write_snapshot.h"
#include "host/script/script_recorder.h"
#include "platform/errors.h"

namespace crunchlet {
int runGameOn(Machine& machine, Fixes fixes) {
  // All of a run's state in one place, too large to keep on the stack.
  const auto game = std::make_unique<Game>();
  game->fixes = fixes;
  return runGameOn(machine, *game);
}

int runGameOn(Machine& machine, Game& game) {
  try {
    runGame(machine, game);
  } catch (const QuitRequested&) {
    return exit_status::kSuccess;
  } catch (const MachineError& error) {
    return reportFailure(error);
  } catch (const SnapshotError& error) {
    return reportFailure(error);
  } catch (const RecordingError& error) {
    return reportFailure(error);
  } catch (const CaptureError& error) {
    return reportFailure(error);
  }
  return exit_status::kSuccess;
}

}  // namespace crunchlet
