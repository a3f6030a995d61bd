// The host of the frames a run ahead plays: the game goes on at once, unseen and unheard.
#pragma once

#include <cstdint>
#include <optional>

#include "host/clock/look_pacer.h"
#include "machine/host.h"
#include "machine/key_queue.h"

namespace crunchlet {

// Where the real game stands as a run ahead of it starts: the grid of its looks, the look it
// waits in (if it waits in one), its time, whether it stands at the end of a game frame (a
// keyboard read, or a picture that must be seen), and the read whose frame answers the last key
// it took.
struct AheadStart {
  LookPacer pacer;
  std::optional<LookPacer::Look> look;
  Nanos lookStartedAt = 0;
  Nanos time = 0;
  bool atFrameEnd = false;
  long answerRead = 0;
};

// Plays the game on from where the real one waits, at once, to the picture it would show some
// game frames later if no key came. A game frame ends at each keyboard read and at each picture
// the game waits to see shown (a pass of a fade). Every wait is answered at once, the looks on
// the grid the real game's keep, and the thread is handed back at the end of the last frame, at a
// wait for a key (none comes), or at the first look beyond the frames plus one clock tick of the
// game's time: where the game draws on without reading the keys (a cleared maze's flashes, a lost
// life's dissolve) the pictures keep their pace. Nothing it does reaches the window, the sound, a
// script or a recording: the host lets the tones, the reads and the keys it sees go.
class AheadHost final : public Host {
 public:
  // The keys the game finds waiting: the real game's, copied with it.
  explicit AheadHost(const KeyQueue& keys) : keys_(keys) {}

  // Before the game is resumed for a run `frames` frames ahead of `from`.
  void start(const AheadStart& from, int frames);
  // Whether the run ended on its time rather than at a frame's end or a wait for a key: its
  // picture then moves on with the real game's time.
  bool stoppedByTime() const { return stoppedByTime_; }
  // The read whose frame answers the last key taken, by the real game or the run.
  long answerRead() const { return answerRead_; }

  bool answersAtOnce(Wait wait) override;
  Nanos observeClock() override;
  void awaitKeystroke() override {}
  void beforeKeyboardRead(long /*readNumber*/) override { pacer_.otherWork(); }
  void keystrokeRead(long readNumber, Keystroke /*key*/) override { answerRead_ = readNumber + 1; }
  void awaitPresentedPicture() override {}
  void fastKeyRepeatRequested() override {}
  bool passUnusedLooks(std::int64_t count) override;
  void tonesChanged() override { pacer_.otherWork(); }

 private:
  // A frame ends here: whether it is the last.
  bool lastFrameEnds() { return --framesLeft_ <= 0; }

  const KeyQueue& keys_;
  LookPacer pacer_;
  LookPacer::Look look_{};
  Nanos lookStartedAt_ = 0;
  Nanos time_ = 0;      // the game's, as its last look returned; its work takes none
  Nanos furthest_ = 0;  // no look returns later
  int framesLeft_ = 0;
  bool stoppedByTime_ = false;
  long answerRead_ = 0;
};

}  // namespace crunchlet
