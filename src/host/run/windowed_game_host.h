// The host the game thread runs on in the window.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>

#include "host/clock/look_pacer.h"
#include "host/clock/picture_exchange.h"
#include "host/clock/read_place.h"
#include "host/clock/run_clock.h"
#include "host/clock/screen_hand_over.h"
#include "host/clock/timed_rest.h"
#include "host/run/live_run.h"
#include "host/script/script_player.h"
#include "host/script/script_recorder.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace crunchlet {

// The game thread's side of the window and the machine it brings to life: real time,
// paced looks at the clock, pictures handed to the window when it asks, and the run's stop
// turned into QuitRequested at the game's next wait or read.
class WindowedGameHost : public Host {
 public:
  explicit WindowedGameHost(LiveRun& run)
      : exchange_(run.exchange),
        clock_(run.clock),
        stop_(run.stop.get_token()),
        keys_(run.keys),
        tones_(run.tones) {}

  Machine& machine() { return machine_; }

  // Set before the game starts. Once the script has run out of lines the game is the
  // player's: `ranOut` is called then, on the game thread.
  void playScript(ScriptPlayer& player, std::function<void()> ranOut) {
    player_ = &player;
    scriptRanOutCall_ = std::move(ranOut);
  }
  // Whether the script played has run out of lines; from any thread.
  bool scriptRanOut() const { return scriptRanOut_.load(std::memory_order_acquire); }
  void recordInto(ScriptRecorder& recorder) { recorder_ = &recorder; }

  // The read at which a replay of this run must end to stop where the window was closed:
  // the read the game was in, or else the one it would have come to next. From any thread.
  long endReadNumber() const { return readPlace_.endReadNumber(); }
  // Ends the recording at endReadNumber(), never between a read's key and its line. From any
  // thread.
  void recordEndHere();

  // Read by the window thread.
  bool wantsFastestRepeat() const { return fastestRepeat_.load(std::memory_order_relaxed); }

  Nanos observeClock() override;
  void awaitKeystroke() override;
  void beforeKeyboardRead(long readNumber) override;
  void keystrokeRead(long readNumber, Keystroke key) override;
  void awaitPresentedPicture() override;
  void fastKeyRepeatRequested() override;
  void tonesChanged() override;
  bool passUnusedLooks(std::int64_t count) override;

 private:
  // The game did something other than look at the clock, and may have drawn.
  void otherWork();
  void leaveIfStopped() const;
  void leaveRead();
  // Rests until `due` on the run's clock, as the looks of a wait would, leaving once the run
  // stops and standing still while the game is paused.
  void restThroughLooks(Nanos due);
  void publishIfAsked();
  // The serial of the newest picture handed over, after handing over the screen if it changed;
  // one that answers a key is shown at once.
  std::uint64_t publishIfChanged(bool answersKey = false);
  // Whether the window has been handed the screen as it stands.
  bool screenHandedOver() const;

  PictureExchange& exchange_;
  const RunClock& clock_;
  std::stop_token stop_;
  KeyInbox& keys_;
  SharedTones& tones_;
  ScriptPlayer* player_ = nullptr;
  std::function<void()> scriptRanOutCall_;
  std::atomic<bool> scriptRanOut_{false};
  ScriptRecorder* recorder_ = nullptr;
  ScreenHandOver handOver_{exchange_};
  std::optional<Nanos> lastLook_;
  LookPacer pacer_;
  TimedRest rest_;
  bool workedSinceLook_ = false;
  // Where the game stands and what the recorder holds change together, so that an end
  // recorded from another thread never comes between a read's key and its line.
  std::mutex readLock_;
  long readNumber_ = 0;  // of the last read begun
  long answerRead_ = 0;  // the read whose frame answers the last key taken
  ReadPlace readPlace_;  // in a read from its start to the next thing the game does
  std::atomic<bool> fastestRepeat_{false};
  Machine machine_{*this};
};

}  // namespace crunchlet
