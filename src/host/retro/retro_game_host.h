// The host the game runs on inside a libretro core: the virtual clock, a front end's frame at a
// time.
#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "host/clock/virtual_clock.h"
#include "host/input/key_repeat.h"
#include "host/retro/run_log.h"
#include "host/script/script_player.h"
#include "machine/host.h"
#include "machine/machine.h"

namespace crunchlet {

// Where the game waits once it has handed the thread back.
enum class Standing : std::uint8_t {
  kLook,     // a look at the clock or a keyboard read, due in a later frame
  kPicture,  // a picture to be shown (a fade's pass)
  kKeyWait,  // a key, where none has come
};

// The game's side of the core. Its clock is the virtual clock, which only the game's looks
// move, so the same keys at the same reads give the same run wherever it is played; the front
// end's frames are laid on that clock 60 a second (frame_grid.h). The game plays while its
// clock is in the frame it may play up to, and hands the thread back at the first wait past
// it. Two waits take no look and move the clock themselves: a picture to be shown is shown at
// the end of the frame it was drawn in, and a wait for a key ends at the start of the frame the
// key came in (a stall, which the run's log keeps). The game's time thus keeps to the frames
// through fades and key waits alike, and the tones with it.
class RetroGameHost final : public Host {
 public:
  Machine& machine() { return machine_; }
  const VirtualClock& clock() const { return clock_; }
  KeyRepeat& repeat() { return repeat_; }

  // The keys of a script at their reads (the content replayed, or a state's log caught up
  // with); none for the player's alone.
  void playScript(ScriptPlayer* player) { player_ = player; }
  // Where the keys read and the stalls go; none while a state's log is caught up with.
  void recordInto(RunLog* log) { log_ = log; }
  // The stalls a log recorded, put back at their reads while it is caught up with.
  void replayStalls(std::span<const StallEnd> stalls) {
    stalls_ = stalls;
    nextStall_ = 0;
  }

  // The game may play up to the end of `frame`: a look or a read is answered while the clock
  // is before that end, a picture to be shown while the frame it was drawn in is an earlier one.
  void playUpTo(std::int64_t frame) { horizon_ = frame; }
  // While a log is caught up with, the game hands the thread back at a look or a read once its
  // clock is past `limit`, where the run the log came from stood.
  void limitClockTo(Nanos limit) { limit_ = limit; }
  // Whether the game, waiting where it handed the thread back, may go on in that frame.
  bool mayGoOn();

  // Where the host stands in its run, beside a snapshot of the game taken there.
  struct Place {
    Nanos now = 0;
    std::int64_t horizon = 0;
    Standing standing = Standing::kLook;
    long readNumber = 0;
    bool stalled = false;  // the read under way waited for its key
    KeyRepeat repeat;
  };
  Place place() const {
    return {clock_.now(), horizon_, standing_, readNumber_, stalled_, repeat_};
  }
  void returnTo(const Place& place);
  // A new run: the clock at 0, before the first frame.
  void startRun();

  bool answersAtOnce(Wait wait) override;
  Nanos observeClock() override { return clock_.look(); }
  void awaitKeystroke() override;
  void beforeKeyboardRead(long readNumber) override;
  void keystrokeRead(long readNumber, Keystroke key) override;
  void awaitPresentedPicture() override;
  void fastKeyRepeatRequested() override { repeat_.setTiming(kFastestRepeat); }
  bool passUnusedLooks(std::int64_t count) override;
  bool passLooksBefore(Nanos time) override;

 private:
  bool handBack(Standing standing);
  bool looksAnswered() const;

  VirtualClock clock_;
  std::int64_t horizon_ = -1;
  Nanos limit_ = std::numeric_limits<Nanos>::max();
  Standing standing_ = Standing::kLook;
  long readNumber_ = 0;
  bool stalled_ = false;
  KeyRepeat repeat_;
  ScriptPlayer* player_ = nullptr;
  RunLog* log_ = nullptr;
  std::span<const StallEnd> stalls_;
  std::size_t nextStall_ = 0;
  Machine machine_{*this};
};

}  // namespace crunchlet
