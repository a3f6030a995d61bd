/*
 * Plays a whole game on virtual time and throws as soon as its state breaks a rule. The game calls
 * in at two points: each look at the clock moves the time on, and each keyboard read first checks
 * what the last frame left and then queues a key. Counts of levels with stray pixels and of sealed
 * levels build up from frame to frame, for the test to ask for after the run.
 */
#include "support/invariant_host.h"

#include <cmath>

#include "game/run_game.h"
#include "maze/cell_grid.h"
#include "maze/maze_map.h"
#include "support/sealed_pellets.h"
#include "support/stray_ghost_pixel.h"

namespace crunchlet::test_support {
namespace {

// Ten microseconds a look, so an hour without a read takes 360 million looks.
constexpr Nanos kClockStep = 10'000;
// No read of the game waits this long on the virtual clock with keys coming at every read.
constexpr Nanos kLongestWaitForARead = Nanos{3600} * kNanosPerSecond;
constexpr float kHighestScore = 1'000'000.0f;
constexpr float kScoreStep = 50.0f;
constexpr int kPowerPellets = 4;
constexpr int kMostLives = 39;
constexpr int kMostLevels = 20;
// Cells count from 1, so a centre may lie anywhere from that of cell 1 to that of cell kMazeCells,
// both included.
constexpr int kMazeLow = cellCentre(1);
constexpr int kMazeHigh = cellCentre(kMazeCells);

bool isWall(int tile) {
  return tile == kTileWallH || tile == kTileWallV || tile == kTileWallBlock;
}

// Pixels 0 to kCellSize - 1 give cell 1, and pixel kCellSize gives cell 2.
int cellOf(int pixel) {
  return pixel / kCellSize + 1;
}

}  // namespace

InvariantHost::InvariantHost(Game& game, KeyChooser chooser, long mostReads)
    : game_(game), chooser_(std::move(chooser)), mostReads_(mostReads) {}

void InvariantHost::run() {
  finishNow(runGame(machine_, game_));
}

// Catches a game that loops on the clock without reading a key. beforeKeyboardRead restarts the
// wait at each read, so only one unbroken wait can reach the limit.
Nanos InvariantHost::observeClock() {
  now_ += kClockStep;
  if (now_ - lastReadTime_ > kLongestWaitForARead) {
    fail("no keyboard read for an hour of virtual time", machine_.keyboardReads());
  }
  return now_;
}

void InvariantHost::beforeKeyboardRead(long readNumber) {
  lastReadTime_ = now_;
  // The state is checked only when the cycle has changed since the last read, and before a key is
  // queued, so the checks see what the frame left.
  if (game_.state.frameCycle != lastFrameCycle_) {
    lastFrameCycle_ = game_.state.frameCycle;
    checkAfterFrame(readNumber);
  }
  // The speed menu waits for its key, so it always gets one, and takes no Esc.
  const bool inSpeedMenu = game_.state.speedDelay == 0;
  // With mostReads_ at 100, read 100 still goes to the chooser and read 101 is the first to get
  // Esc or Enter.
  const bool pastLastRead = readNumber > mostReads_;
  std::optional<Keystroke> key;
  if (pastLastRead) {
    key = Keystroke::ofCharacter(inSpeedMenu ? key::kEnter : key::kEsc);
  } else {
    key = chooser_(readNumber);
    if (!key && inSpeedMenu) key = Keystroke::ofCharacter(key::kEnter);
  }
  if (key) machine_.keyboard().push(*key);
  if (machine_.keyboard().size() > KeyQueue::kCapacity)
    fail("more keys queued than fit", readNumber);
}

void InvariantHost::checkAfterFrame(long readNumber) {
  const GameState& state = game_.state;
  if (state.score < 0 || state.score > kHighestScore) fail("score out of range", readNumber);
  // 1250 leaves no remainder, while 1275 leaves 25 and fails. fmod is exact, so no tolerance is
  // needed.
  if (std::fmod(state.score, kScoreStep) != 0) fail("score not a multiple of 50", readNumber);
  if (state.lives < -1 || state.lives > kMostLives) fail("lives out of range", readNumber);
  if (state.levelCount > kMostLevels) fail("more than 20 levels", readNumber);
  if (state.pelletsLeft < 0 || state.pelletsLeft > state.pelletTotal) {
    fail("pellets left out of range", readNumber);
  }
  if (state.powerPelletsLeft < 0 || state.powerPelletsLeft > kPowerPellets) {
    fail("power pellets left out of range", readNumber);
  }
  // A new level may start with more pellets, so the counts are compared only with those noted on
  // the same level.
  if (state.levelCount == levelOfCounts_ &&
      (state.pelletsLeft > pelletsBefore_ || state.powerPelletsLeft > powerPelletsBefore_)) {
    fail("pellets came back within a level", readNumber);
  }
  levelOfCounts_ = state.levelCount;
  pelletsBefore_ = state.pelletsLeft;
  powerPelletsBefore_ = state.powerPelletsLeft;
  checkCentre("the player", game_.player.x, game_.player.y, readNumber);
  for (const Ghost& ghost : game_.ghosts) checkCentre("a ghost", ghost.x, ghost.y, readNumber);
  checkStrayPixels(readNumber);
}

void InvariantHost::checkStrayPixels(long readNumber) {
  const std::vector<Point> strays = strayGhostPixels(machine_.screen(), game_);
  const GameState& state = game_.state;
  // Settles the level before, ahead of the early return below, so that a new level without strays
  // settles it too. The level still in play is added by levelsSealed().
  if (state.levelCount != strayPixelLevel_) {
    if (levelSealed_) ++levelsSealed_;
    levelSealed_ = false;
    strayPixelLevel_ = state.levelCount;
    strayPixelCount_ = 0;
  }
  if (strays.empty()) return;
  if (game_.fixes.has(Fix::kGhostTrails)) {
    fail("with the ghost-trail mend, a stray pixel of the ghosts' colour at (" +
             std::to_string(strays[0].x) + ", " + std::to_string(strays[0].y) + ")",
         readNumber);
  }
  // The count goes back to 0 only when the level changes, so each level is counted once; this has
  // to come before the count is updated below.
  if (strayPixelCount_ == 0) ++levelsWithStrayPixels_;
  // Bars only come, never go, and the player crosses none but by losing a life: the way they
  // cut the maze needs looking at again only then.
  if (strays.size() != strayPixelCount_ || state.lives != livesAtSealCheck_) {
    levelSealed_ = pelletsCutOffBy(machine_.screen(), game_, strays) > 0;
    livesAtSealCheck_ = state.lives;
  }
  strayPixelCount_ = strays.size();
}

void InvariantHost::checkCentre(const char* who, int x, int y, long readNumber) const {
  const std::string where =
      std::string(who) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  // fail throws, so the tile lookup below is only reached with a cell inside the maze.
  if (x < kMazeLow || x > kMazeHigh || y < kMazeLow || y > kMazeHigh) {
    fail(where + " is outside the maze", readNumber);
  }
  if (isWall(game_.maze.tile(cellOf(x), cellOf(y)))) fail(where + " is inside a wall", readNumber);
}

void InvariantHost::fail(const std::string& what, long readNumber) const {
  throw BrokenInvariant("read " + std::to_string(readNumber) + ": " + what);
}

}  // namespace crunchlet::test_support
