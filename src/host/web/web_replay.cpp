// The headless run without files: the script from text, the shots to the caller.
#include "host/web/web_replay.h"

#include <iostream>
#include <memory>
#include <sstream>

#include "host/cli/exit_status.h"
#include "host/headless/headless_host.h"
#include "host/run/program_output.h"
#include "host/run/run_game_on.h"

namespace crunchlet {

// Parses the text, then runs a new game on a headless host built from the script; text that cannot
// be parsed returns early, with play frames and clock left at zero.
ReplayOutcome replayScript(const std::string& text, const std::string& name,
                           const ShotTaker& takeShot) {
  KeyScript script;
  try {
    std::istringstream lines(text);
    script = parseKeyScript(lines, name);
  } catch (const ScriptError& error) {
    std::cerr << error.what() << '\n';
    return {exit_status::kBadArguments};
  }
  // The fixes must be read from the script before the next line moves it into the host.
  const std::unique_ptr<Game> game = newGame(fixesOfRun(&script, {}));
  HeadlessHost host(std::move(script), takeShot, name);
  try {
    const int status = runGameOn(host.machine(), *game);
    return {status, game->state.playFrames, host.now()};
  } catch (const ScriptExhausted& error) {
    // Game and host are declared outside the try, so the frames and clock reached are still
    // reported here.
    return {reportFailure(error), game->state.playFrames, host.now()};
  }
}

}  // namespace crunchlet
