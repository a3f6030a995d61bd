// The host with no window and no sound: a key script on a virtual clock.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "host/capture/run_capture.h"
#include "host/clock/virtual_clock.h"
#include "host/script/key_script.h"
#include "host/script/script_player.h"
#include "machine/host.h"
#include "machine/machine.h"

namespace crunchlet {

// A headless run plays on the virtual clock, a step at every look.
inline constexpr Nanos kHeadlessClockStep = kVirtualClockStep;

// A game waiting for a key that no script line will give would wait for ever, and the polls
// of the title or the ready pause would go on for ever: the run gives up after this much
// play since the script last gave a key or took a shot.
inline constexpr Nanos kScriptPatience = 600 * kNanosPerSecond;

// The game went on waiting for keys that the script would never give.
class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A stop signal came: the run unwinds and the process ends by it.
struct RunStopped {
  int signal;
};

// The host of a headless run, owning the machine it brings to life.
class HeadlessHost final : public Host {
 public:
  HeadlessHost(KeyScript script, ShotTaker takeShot, std::string scriptName,
               Nanos patience = kScriptPatience);

  Machine& machine() { return machine_; }
  // The clock's reading at the latest look.
  Nanos now() const { return clock_.now(); }

  // Where the host stands in its run: its clock, its script and its patience.
  struct Place {
    Nanos now;
    Nanos lastGivenTime;
    long readNumber;
    std::size_t scriptLines;
  };
  Place place() const;
  // Back to `place`, beside a snapshot of the game taken there; the captures are not told.
  void returnTo(const Place& place);
  // From now on the game hands control back at every wait of this kind (just before each
  // keyboard read, say, for whoever drives it to copy it there); none unless asked. The
  // virtual clock answers at once all the same when the game is resumed.
  void handBackAt(Wait wait) { handBackAt_ |= 1U << static_cast<unsigned>(wait); }

  // Told of the clock and the reads from now on; the capture must outlive the run.
  void addCapture(RunCapture& capture);
  // The run ended: every capture is written.
  void finishCaptures();

  bool answersAtOnce(Wait wait) override {
    return (handBackAt_ & (1U << static_cast<unsigned>(wait))) == 0;
  }
  Nanos observeClock() override;
  void beforeKeyboardRead(long readNumber) override;
  void keystrokeRead(long, Keystroke) override {}
  void awaitPresentedPicture() override {}
  void fastKeyRepeatRequested() override {}  // a script types each key once, never held
  // The virtual clock takes many looks as one, ending where the last of them would.
  bool passUnusedLooks(std::int64_t count) override;
  bool passLooksBefore(Nanos time) override;

 private:
  ScriptExhausted exhausted() const;
  // Throws RunStopped once a stop signal has come.
  static void stopIfAsked();
  void clockMoved();

  struct Watching {
    RunCapture* capture;
    Nanos next;
  };

  ScriptPlayer player_;
  std::string scriptName_;
  Nanos patience_;
  VirtualClock clock_;
  long readNumber_ = 0;
  // When the script last gave the game a key or took a shot.
  Nanos lastGivenTime_ = 0;
  unsigned handBackAt_ = 0;  // a bit for each kind of Wait
  std::vector<Watching> captures_;
  Nanos nextCapture_ = RunCapture::kNever;  // the earliest time a capture wants to hear of
  Machine machine_{*this};
};

}  // namespace crunchlet
