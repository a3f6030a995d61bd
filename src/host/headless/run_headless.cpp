// The headless run: the script loaded, the captures opened, the game played, and the lines the
// run prints.
#include "host/headless/run_headless.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

#include "host/capture/gif_capture.h"
#include "host/capture/wav_capture.h"
#include "host/cli/exit_status.h"
#include "host/cli/report_failure.h"
#include "host/headless/headless_host.h"
#include "host/headless/run_summary.h"
#include "host/picture/write_snapshot.h"
#include "host/run/run_game_on.h"

namespace crunchlet {

int runHeadless(const CommandLine& options) {
  KeyScript script;
  try {
    script = loadKeyScript(options.scriptPath);
  } catch (const ScriptError& error) {
    std::cerr << error.what() << '\n';
    return exit_status::kBadArguments;
  }
  // A replay plays as it was recorded: its fixes come from the script, never the settings.
  const auto game = std::make_unique<Game>();
  game->fixes = fixesOf(script);
  HeadlessHost host(std::move(script), writeSnapshot, options.scriptPath);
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
    if (!options.wavPath.empty()) host.addCapture(wav.emplace(options.wavPath));
    status = runGameOn(host.machine(), *game);
    if (status == exit_status::kSuccess) host.finishCaptures();
  } catch (const ScriptExhausted& error) {
    return reportFailure(error);
  } catch (const CaptureError& error) {
    return reportFailure(error);
  }
  const RunCounts counts{
      host.machine().keyboardReads(), game->state.playFrames, host.now(),
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
  if (options.report) std::cout << runReport(game->state, game->fixes, counts);
  if (options.timedemo) std::cout << timedemoLine(options.scriptPath, counts);
  return status;
}

}  // namespace crunchlet
