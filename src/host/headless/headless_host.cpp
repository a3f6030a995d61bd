#include "host/headless/headless_host.h"

#include <iostream>

#include "host/cli/exit_status.h"
#include "host/run_game_on.h"

namespace crunchlet {

HeadlessHost::HeadlessHost(KeyScript script, std::string scriptName, Nanos patience)
    : player_(std::move(script)), scriptName_(std::move(scriptName)), patience_(patience) {}

Nanos HeadlessHost::observeClock() {
  now_ += kHeadlessClockStep;
  if (now_ - scriptedReadTime_ > patience_) throw exhausted();
  return now_;
}

void HeadlessHost::beforeKeyboardRead(long readNumber) {
  readNumber_ = readNumber;
  if (player_.finished()) return;
  scriptedReadTime_ = now_;
  player_.beforeRead(readNumber, machine_);
}

ScriptExhausted HeadlessHost::exhausted() const {
  const std::string waited = std::to_string(patience_ / kNanosPerSecond) + " s";
  if (player_.finished()) {
    return ScriptExhausted(scriptName_ +
                           " has no more script lines; the game was still waiting after " + waited +
                           " of play; end the script with an `end` line");
  }
  return ScriptExhausted(scriptName_ + ": the game waited " + waited + " for a key at read " +
                         std::to_string(readNumber_) + ", but the next script line is for read " +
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
  HeadlessHost host(std::move(script), options.scriptPath);
  try {
    return runGameOn(host.machine());
  } catch (const ScriptExhausted& error) {
    std::cerr << "crunchlet: " << error.what() << '\n';
    return exit_status::kFailure;
  }
}

}  // namespace crunchlet
