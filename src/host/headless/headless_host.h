#pragma once

#include <stdexcept>
#include <string>

#include "host/cli/command_line.h"
#include "host/script/key_script.h"
#include "host/script/script_player.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace crunchlet {

// The game with no window and no sound, on a virtual clock, fed by a key script; returns the
// exit status.
int runHeadless(const CommandLine& options);

// The clock moves this far at every look, whatever the look is for, so that a script gives
// the same run every time. Fine enough for the delay's calibration to count thousands of
// loops per tick, coarse enough that a whole game takes well under a second.
inline constexpr Nanos kHeadlessClockStep = 10'000;

// A game waiting for a key that no script line will give would wait for ever: the run gives
// up after this much play past the last line, or this long inside one keyboard read that the
// script has no line for.
inline constexpr Nanos kScriptPatience = 600 * kNanosPerSecond;

// The game went on waiting for keys that the script would never give.
class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The host of a headless run, owning the machine it brings to life.
class HeadlessHost final : public Host {
 public:
  HeadlessHost(KeyScript script, std::string scriptName, Nanos patience = kScriptPatience);

  Machine& machine() { return machine_; }

  Nanos observeClock() override;
  void beforeKeyboardRead(long readNumber) override;
  void keystrokeRead(long, Keystroke) override {}
  void awaitPresentedPicture() override {}
  void fastKeyRepeatRequested() override {}  // a script types each key once, never held

 private:
  ScriptExhausted exhausted() const;

  ScriptPlayer player_;
  std::string scriptName_;
  Nanos patience_;
  Nanos now_ = 0;
  long readNumber_ = 0;
  // When the latest read began that the script still had lines for.
  Nanos scriptedReadTime_ = 0;
  Machine machine_{*this};
};

}  // namespace crunchlet
