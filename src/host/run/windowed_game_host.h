// The host the game runs on in the window.
#pragma once

#include "host/clock/run_clock.h"
#include "host/hand_over/picture_exchange.h"
#include "host/run/live_run.h"
#include "host/run/paced_game_host.h"
#include "host/script/script_recorder.h"
#include "host/timeline/timeline.h"

namespace crunchlet {

// The game's side of the window on the window's own thread: the paced driver with the
// window's rests, the tones handed to the audio thread, the keys read kept in the game's
// timeline, and the keyboard's repeat as the game set it. The window's loop rests, shows the
// pictures and types the keys while the game has handed the thread back, and resumes it once it may
// go on.
class WindowedGameHost : public PacedGameHost {
 public:
  explicit WindowedGameHost(LiveRun& run);

  // The keys read go to `timeline`, which keeps them in the recording, if there is one.
  void keepKeysIn(Timeline& timeline) { timeline_ = &timeline; }
  void recordInto(ScriptRecorder& recorder) { recorder_ = &recorder; }
  // Ends the recording at endReadNumber(), never between a read's key and its line.
  void recordEndHere();

  // The keyboard's repeat as the game set it where it stands (a rewind may take it back).
  bool wantsFastestRepeat() { return machine().fastestKeyRepeat(); }

  void keystrokeRead(long readNumber, Keystroke key) override;
  // The window follows the machine's own setting instead (wantsFastestRepeat).
  void fastKeyRepeatRequested() override {}
  void tonesChanged() override;

 private:
  SharedTones& tones_;
  Timeline* timeline_ = nullptr;
  ScriptRecorder* recorder_ = nullptr;
};

}  // namespace crunchlet
