// The headless run: the virtual clock that moves at every look (or many at once), the script's
// patience, the captures told of both, and the lines the run prints.
#include "host/headless/headless_host.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

#include "host/capture/gif_capture.h"
#include "host/capture/wav_capture.h"
#include "host/cli/exit_status.h"
#include "host/cli/report_failure.h"
#include "host/headless/run_summary.h"
#include "host/headless/stop_signals.h"
#include "host/run/run_game_on.h"

namespace crunchlet {

HeadlessHost::HeadlessHost(KeyScript script, std::string scriptName, Nanos patience)
    : player_(std::move(script)), scriptName_(std::move(scriptName)), patience_(patience) {}

void HeadlessHost::stopIfAsked() {
  if (const int signal = StopSignals::arrived()) throw RunStopped{signal};
}

Nanos HeadlessHost::observeClock() {
  stopIfAsked();
  now_ += kHeadlessClockStep;
  if (now_ - lastGivenTime_ > patience_) throw exhausted();
  if (now_ >= nextCapture_) clockMoved();
  return now_;
}

bool HeadlessHost::passUnusedLooks(std::int64_t count) {
  stopIfAsked();
  if (count <= 0) return true;
  // Looks one by one would give up at the first past the patience, and the clock with them.
  const std::int64_t patientLooks = (lastGivenTime_ + patience_ - now_) / kHeadlessClockStep;
  if (count > patientLooks) {
    now_ += (patientLooks + 1) * kHeadlessClockStep;
    throw exhausted();
  }
  now_ += count * kHeadlessClockStep;
  if (now_ >= nextCapture_) clockMoved();
  return true;
}

bool HeadlessHost::passLooksBefore(Nanos time) {
  // The looks that would read a time before `time`: all but the first at or after it.
  return passUnusedLooks(time > now_ ? (time - now_ - 1) / kHeadlessClockStep : 0);
}

void HeadlessHost::clockMoved() {
  nextCapture_ = RunCapture::kNever;
  for (Watching& watching : captures_) {
    if (now_ >= watching.next) watching.next = watching.capture->clockReached(machine_, now_);
    nextCapture_ = std::min(nextCapture_, watching.next);
  }
}

void HeadlessHost::addCapture(RunCapture& capture) {
  captures_.push_back({&capture, now_});
  nextCapture_ = now_;
}

void HeadlessHost::finishCaptures() {
  for (Watching& watching : captures_) watching.capture->finish(machine_, now_);
}

void HeadlessHost::beforeKeyboardRead(long readNumber) {
  stopIfAsked();
  readNumber_ = readNumber;
  if (!captures_.empty()) {
    nextCapture_ = RunCapture::kNever;
    for (Watching& watching : captures_) {
      watching.next = watching.capture->beforeKeyboardRead(machine_, readNumber, now_);
      nextCapture_ = std::min(nextCapture_, watching.next);
    }
  }
  // Reads that polls make on their own (the title, the ready pause) give the game nothing:
  // only a key or a shot given keeps the run going.
  if (player_.beforeRead(readNumber, machine_)) lastGivenTime_ = now_;
}

ScriptExhausted HeadlessHost::exhausted() const {
  const std::string waited = std::to_string(patience_ / kNanosPerSecond) + " s";
  if (player_.finished()) {
    return ScriptExhausted(scriptName_ +
                           " has no more script lines; the game was still waiting after " + waited +
                           " of play; end the script with an `end` line");
  }
  return ScriptExhausted(scriptName_ + ": the game played " + waited +
                         " with no key or shot given, up to read " + std::to_string(readNumber_) +
                         ", but the next script line is for read " +
                         std::to_string(player_.nextReadNumber()));
}

int runHeadless(const CommandLine& options) {
  KeyScript script;
  try {
    script = loadKeyScript(options.scriptPath);
  } catch (const ScriptError& error) {
    std::cerr << error.what() << '\n';
    return exit_status::kBadArguments;
  }
  const StopSignals stopSignals;
  HeadlessHost host(std::move(script), options.scriptPath);
  std::optional<GifCapture> gif;
  std::optional<WavCapture> wav;
  const auto game = std::make_unique<Game>();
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
  } catch (const RunStopped& stopped) {
    // The files beside their names go with their captures.
    gif.reset();
    wav.reset();
    StopSignals::endBy(stopped.signal);
  }
  const RunCounts counts{
      host.machine().keyboardReads(), game->state.playFrames, host.now(),
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
  if (options.report) std::cout << runReport(game->state, counts);
  if (options.timedemo) std::cout << timedemoLine(options.scriptPath, counts);
  return status;
}

}  // namespace crunchlet
