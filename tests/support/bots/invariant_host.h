// A host that checks the rules of the game's state after every play frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game_run.h"
#include "machine/host.h"
#include "machine/machine.h"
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
  // Whether the game is copied just before this read, played `readsOn` reads on, put back and
  // played those reads again with the same keys, and put back again to go on.
  struct RoundTrips {
    std::function<bool(long readNumber)> copyBefore;
    int readsOn = 0;
  };

  InvariantHost(Game& game, KeyChooser chooser, long mostReads);

  Machine& machine() { return machine_; }
  // Plays the whole game. Past `mostReads` reads Esc (Enter in the speed menu) is pressed at
  // every read until the run ends; BrokenInvariant, or MachineError for a broken machine
  // rule, when it goes wrong.
  void run();
  // From the start of run() on, with round trips where `trips` picks them: BrokenInvariant
  // when a game put back goes on otherwise than it went on the first time.
  void checkRoundTrips(RoundTrips trips) { roundTrips_ = std::move(trips); }

  bool answersAtOnce(Wait wait) override {
    return wait != Wait::kKeyboardRead || !roundTrips_.copyBefore;
  }
  // The levels after one of whose frames a stray ghost pixel lay in the maze, mend or not.
  int levelsWithStrayPixels() const { return place_.levelsWithStrayPixels; }
  // The levels that ended with pellets the player could no longer reach for stray pixels
  // (pelletsCutOffBy); the last level counts once the run is over.
  int levelsSealed() const { return place_.levelsSealed + (place_.levelSealed ? 1 : 0); }

  Nanos observeClock() override;
  void beforeKeyboardRead(long readNumber) override;
  void keystrokeRead(long, Keystroke) override {}
  void awaitPresentedPicture() override {}
  void fastKeyRepeatRequested() override {}

 private:
  // What can be seen of the game at a read: its number, the palette, the score, the lives and
  // where everyone stands; a round trip holds the two playings to the same.
  struct Seen {
    long readNumber;
    Palette palette;
    GameState state;
    Player player;
    int ghostX[2];
    int ghostY[2];
    Nanos now;
  };
  std::vector<Seen> playOn(GameRun& run, int reads);
  void roundTrip(GameRun& run);
  std::optional<Keystroke> chosenKey(long readNumber);
  void checkAfterFrame(long readNumber);
  void checkCentre(const char* who, int x, int y, long readNumber) const;
  void checkStrayPixels(long readNumber);
  [[noreturn]] void fail(const std::string& what, long readNumber) const;

  Game& game_;
  KeyChooser chooser_;
  long mostReads_;
  // All the host's own state, copied beside a snapshot of the game.
  struct Place {
    Nanos now = 0;
    Nanos lastReadTime = 0;
    int lastFrameCycle = 0;
    int levelOfCounts = -1;
    int pelletsBefore = 0;
    int powerPelletsBefore = 0;
    int levelsWithStrayPixels = 0;
    int strayPixelLevel = -1;
    std::size_t strayPixelCount = 0;  // on this level at the last frame
    int livesAtSealCheck = 0;
    bool levelSealed = false;
    int levelsSealed = 0;
  };
  Place place_;
  // The round trips asked for, and the keys of the reads played since the last copy, which
  // the game is given again after it is put back.
  RoundTrips roundTrips_;
  std::vector<std::optional<Keystroke>> keysSinceCopy_;
  std::size_t keysReplayed_ = 0;
  bool replaying_ = false;
  Machine machine_{*this};
};

}  // namespace crunchlet::test_support
