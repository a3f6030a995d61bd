#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/host.h"
#include "platform/machine.h"
#include "state/game.h"

namespace crunchlet::test_support {

// A rule of the game's state broken after a play frame; the message says which and where.
class BrokenInvariant : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A headless run whose keys come from a chooser asked at every keyboard read, and which
// checks the game's state after every play frame: the score, lives, pellet counts and level
// count in their ranges (the pellet counts never rising within a level), the player's and
// each ghost's centre inside the maze and never in a wall, and the key queue within its
// capacity; with the ghost-trail mend on, no stray pixel of the ghosts' colour in the maze
// (strayGhostPixel). The virtual clock moves a fixed step at every look, as in a headless run.
class InvariantHost : public Host {
 public:
  // Nothing when no key is pressed at that read.
  using KeyChooser = std::function<std::optional<Keystroke>(long readNumber)>;

  InvariantHost(Game& game, KeyChooser chooser, long mostReads);

  Machine& machine() { return machine_; }
  // Plays the whole game. Past `mostReads` reads Esc (Enter in the speed menu) is pressed at
  // every read until the run ends; BrokenInvariant, or MachineError for a broken machine
  // rule, when it goes wrong.
  void run();
  // The levels after one of whose frames a stray ghost pixel lay in the maze, mend or not.
  int levelsWithStrayPixels() const { return levelsWithStrayPixels_; }
  // The levels that ended with pellets the player could no longer reach for stray pixels
  // (pelletsCutOffBy); the last level counts once the run is over.
  int levelsSealed() const { return levelsSealed_ + (levelSealed_ ? 1 : 0); }

  Nanos observeClock() override;
  void beforeKeyboardRead(long readNumber) override;
  void keystrokeRead(long, Keystroke) override {}
  void awaitPresentedPicture() override {}
  void fastKeyRepeatRequested() override {}

 private:
  void checkAfterFrame(long readNumber);
  void checkCentre(const char* who, int x, int y, long readNumber) const;
  void checkStrayPixels(long readNumber);
  [[noreturn]] void fail(const std::string& what, long readNumber) const;

  Game& game_;
  KeyChooser chooser_;
  long mostReads_;
  Nanos now_ = 0;
  Nanos lastReadTime_ = 0;
  int lastFrameCycle_ = 0;
  int levelOfCounts_ = -1;
  int pelletsBefore_ = 0;
  int powerPelletsBefore_ = 0;
  int levelsWithStrayPixels_ = 0;
  int strayPixelLevel_ = -1;
  std::size_t strayPixelCount_ = 0;  // on this level at the last frame
  int livesAtSealCheck_ = 0;
  bool levelSealed_ = false;
  int levelsSealed_ = 0;
  Machine machine_{*this};
};

}  // namespace crunchlet::test_support
