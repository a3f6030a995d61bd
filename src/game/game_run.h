// A whole game on its machine, driven by its host from the host's own loop.
#pragma once

#include "game/snapshot.h"
#include "machine/machine.h"
#include "machine/step.h"
#include "state/game.h"

namespace crunchlet {

// The run from start-up to game over as one step: it starts at once and runs until it waits
// where its host does not answer at once (or to its end), and goes on each time the host
// resumes it. The machine and the game must outlive it.
class GameRun {
 public:
  GameRun(Machine& machine, Game& game);

  // Whether the game has ended, by itself or by what a wait or a read threw.
  bool ended() const { return step_.done(); }
  // Goes on with the game from where it handed control back. Only before it has ended.
  void resume() { machine_.resumeGame(); }
  // Once ended: nothing when the game ended by itself, else rethrows what stopped it.
  void finish() { step_.await_resume(); }

  // The whole running game into `snapshot`, in microseconds. Only while it waits to be
  // resumed, where nothing of it is held anywhere else.
  void take(Snapshot& snapshot) const;
  // The game back to where `snapshot` (taken of this run) found it: resumed, it goes on exactly
  // as it went on from there, the same pictures, tones and reads. The host's own state (its
  // clock, its script) is the host's to put back.
  void restore(const Snapshot& snapshot);

 private:
  Machine& machine_;
  Game& game_;
  Step<> step_;
};

}  // namespace crunchlet
