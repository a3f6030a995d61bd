// The host the game runs on in a browser tab.
#pragma once

#include <cstdint>
#include <optional>

#include "host/clock/look_pacer.h"
#include "host/clock/picture_exchange.h"
#include "host/clock/read_place.h"
#include "host/clock/run_clock.h"
#include "host/clock/screen_hand_over.h"
#include "host/clock/timed_rest.h"
#include "host/input/key_repeat.h"
#include "host/script/script_player.h"
#include "host/web/key_log.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace crunchlet {

// The game's side of the page on the tab's one thread: real time on the run clock, looks paced
// on the window's grid, pictures handed over where the window's host hands them, the keyboard's
// own repeat, and a stop asked for by the page turned into QuitRequested at the next wait.
// Where it would rest, the game hands the thread back instead, and the browser draws, plays and
// takes keys until the page wakes the game again (WebSession::wake).
class WebGameHost final : public Host {
 public:
  WebGameHost(PictureExchange& exchange, const RunClock& clock, KeyRepeat& repeat)
      : exchange_(exchange), clock_(clock), repeat_(repeat) {}

  Machine& machine() { return machine_; }

  // Set before the game starts.
  void playScript(ScriptPlayer& player) { player_ = &player; }
  void recordInto(KeyLog& log) { log_ = &log; }

  // The script given has no more lines to carry out: the player's keys may take over.
  bool scriptRanOut() const { return player_ != nullptr && player_->finished(); }
  // The game is waiting for a key (at a "press any key", a menu), not playing on meanwhile.
  bool awaitingKeystroke() const { return awaitingKeystroke_; }
  // The read a replay of this run must end at to stop where the game stands now.
  long endReadNumber() const { return readPlace_.endReadNumber(); }
  // The game leaves at its next wait or read.
  void stop() { stopped_ = true; }

  // Whether the game, waiting where it handed the thread back, may be resumed now: its rest
  // is over and the game is not paused, or it was stopped and leaves.
  bool mayGoOn() const;
  // How long the page may leave the waiting game before it looks at it again.
  Nanos restLeft() const;

  // The first half of every wait: what it does before it would rest; false where it would.
  bool answersAtOnce(Wait wait) override;
  Nanos observeClock() override;
  void awaitKeystroke() override;
  void beforeKeyboardRead(long readNumber) override;
  void keystrokeRead(long readNumber, Keystroke key) override;
  void awaitPresentedPicture() override;
  void fastKeyRepeatRequested() override { repeat_.setTiming(kFastestRepeat); }
  void tonesChanged() override { otherWork(); }

 private:
  void otherWork();
  Nanos gameTime() const;
  void leaveIfStopped() const;
  void pushDueRepeats();
  // Whether a wait can go on at once rather than rest until the clock reads `time`: when that is
  // too soon for a timer. Otherwise the rest is aimed early by the timers' lateness.
  bool restUntil(Nanos time);
  // The wait hands the thread back for `rest` at least, or until it may go on; false.
  bool handBack(Nanos rest);
  // The second half of every wait that handed the thread back.
  void resumed();
  void publishIfAsked();
  std::uint64_t publishIfChanged();
  bool screenHandedOver() const;

  PictureExchange& exchange_;
  const RunClock& clock_;
  KeyRepeat& repeat_;
  // The wait under way: the look it takes, the time it took it at, whether it rested, the
  // picture it waits to be shown, and until when the thread is the browser's.
  LookPacer::Look look_{};
  Nanos lookStartedAt_ = 0;
  bool restedForLook_ = false;
  std::optional<std::uint64_t> awaitedPicture_;
  Nanos restUntil_ = 0;
  bool waiting_ = false;
  ScriptPlayer* player_ = nullptr;
  KeyLog* log_ = nullptr;
  ScreenHandOver handOver_{exchange_};
  Nanos lastAskedLook_ = 0;
  // The game's time and the clock's when the latest look returned.
  Nanos gameTimeAtReturn_ = 0;
  Nanos clockAtReturn_ = 0;
  LookPacer pacer_;
  TimedRest timedRest_;
  bool workedSinceLook_ = false;
  bool stopped_ = false;
  bool awaitingKeystroke_ = false;
  Nanos resumedAt_ = 0;  // on the run clock, when the game last got the thread back
  ReadPlace readPlace_;
  Machine machine_{*this};
};

}  // namespace crunchlet
