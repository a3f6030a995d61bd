// The host the game runs on in a browser tab.
#pragma once

#include <cstdint>
#include <functional>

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
// Every rest gives the thread back to the browser, which draws, plays and takes keys meanwhile.
class WebGameHost final : public Host {
 public:
  // Gives the thread to the browser for about this long.
  using Rest = std::function<void(Nanos)>;

  WebGameHost(PictureExchange& exchange, const RunClock& clock, KeyRepeat& repeat, Rest rest)
      : exchange_(exchange),
        clock_(clock),
        repeat_(repeat),
        rest_([this, rest = std::move(rest)](Nanos time) {
          rest(time);
          restedAt_ = clock_.now();
        }) {}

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
  // Rests until the run clock reads `time`, or not at all when that is too soon for a timer.
  void restUntil(Nanos time);
  void restWhilePaused();
  void restIfHeldLong();
  void publishIfAsked();
  std::uint64_t publishIfChanged();
  bool screenHandedOver() const;

  PictureExchange& exchange_;
  const RunClock& clock_;
  KeyRepeat& repeat_;
  Rest rest_;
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
  Nanos restedAt_ = 0;  // on the run clock, when the latest rest ended
  ReadPlace readPlace_;
  Machine machine_{*this};
};

}  // namespace crunchlet
