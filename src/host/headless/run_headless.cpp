// The headless run: the script loaded, the captures opened, the game played, and the lines the
// run prints.
#include "host/headless/run_headless.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "host/capture/gif_capture.h"
#include "host/capture/wav_capture.h"
#include "host/cli/exit_status.h"
#include "host/headless/headless_host.h"
#include "host/headless/run_summary.h"
#include "host/headless/stop_signals.h"
#include "host/picture/script_shot_writer.h"
#include "host/run/program_output.h"
#include "host/run/run_game_on.h"

namespace crunchlet {

int runHeadless(const CommandLine& options) {
  KeyScript script;
  try {
    script = loadKeyScript(options.scriptPath);
  } catch (const ScriptError& error) {
    return reportFailure(error);
  }
  const StopSignals stopSignals;
  // A headless run reads no settings: a replay is all it plays.
  const std::unique_ptr<Game> game = newGame(fixesOfRun(&script, {}));
  HeadlessHost host(std::move(script), ScriptShotWriter(), options.scriptPath);
  std::optional<GifCapture> gif;
  std::optional<WavCapture> wav;
  int status = exit_status::kSuccess;
  const auto started = std::chrono::steady_clock::now();
  try {
    // Both files are opened before the run, so a folder that is not there stops it at once.
    if (!options.gifPath.empty()) {
      host.addCapture(gif.emplace(options.gifPath, options.gifScale,
                                  ReadRange{options.gifFrom, options.gifTo}));
    }
    if (!options.wavPath.empty()) {
      // Only what this run was given: a headless run reads no settings file.
      const Settings given = chosenOver(Settings{}, options.choices);
      host.addCapture(wav.emplace(options.wavPath, loudnessShare(given.volume, given.mute)));
    }
    status = runGameOn(host.machine(), *game);
    if (status == exit_status::kSuccess) host.finishCaptures();
  } catch (const CaptureError& error) {
    return reportFailure(error);
  } catch (const RunStopped& stopped) {
    // The files beside their names go with their captures.
    gif.reset();
    wav.reset();
    StopSignals::endBy(stopped.signal);
  }
  const RunCounts counts{
      host.machine().keyboardReads(), game->state.playFrames, host.now(),
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
  std::string lines;
  if (options.report) lines += runReport(game->state, game->fixes, counts);
  if (options.timedemo) lines += timedemoLine(options.scriptPath, counts);
  if (!lines.empty() && printed(lines) != exit_status::kSuccess) return exit_status::kFailure;
  return status;
}

}  // namespace crunchlet
