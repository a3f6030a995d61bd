/*
 * Plays a game on a virtual clock and throws BrokenInvariant at the first rule it finds broken.
 * run() resumes the game, and the machine calls back into the host: observeClock() moves the time
 * on, and beforeKeyboardRead() checks a newly finished frame and then queues the key for that
 * read. Where a round trip is due, run() has the game copied, played on twice with the same keys,
 * compared and put back. What the checks remember between frames lives in place_, which has to be
 * saved and put back together with the game, or they would compare frames from two different
 * playings.
 */
#include "support/bots/invariant_host.h"

#include <algorithm>
#include <cmath>

#include "game/run_game.h"
#include "maze/cell_grid.h"
#include "maze/maze_map.h"
#include "support/bots/sealed_pellets.h"
#include "support/bots/stray_ghost_pixel.h"

namespace crunchlet::test_support {
namespace {

constexpr Nanos kClockStep = 10'000;
// No read of the game waits this long on the virtual clock with keys coming at every read.
constexpr Nanos kLongestWaitForARead = Nanos{3600} * kNanosPerSecond;
constexpr float kHighestScore = 1'000'000.0f;
constexpr float kScoreStep = 50.0f;
constexpr int kPowerPellets = 4;
constexpr int kMostLives = 39;
constexpr int kMostLevels = 20;
// The bounds are the centres of the outermost cells, not the maze's edges, and both belong to the
// range.
constexpr int kMazeLow = cellCentre(1);
constexpr int kMazeHigh = cellCentre(kMazeCells);

bool isWall(int tile) {
  return tile == kTileWallH || tile == kTileWallV || tile == kTileWallBlock;
}

// Cells count from 1, so pixels 0 to kCellSize - 1 give cell 1. Division rounds towards zero, so a
// pixel just below 0 would give cell 1 as well; checkCentre() therefore tests the range first.
int cellOf(int pixel) {
  return pixel / kCellSize + 1;
}

}  // namespace

InvariantHost::InvariantHost(Game& game, KeyChooser chooser, long mostReads)
    : game_(game), chooser_(std::move(chooser)), mostReads_(mostReads) {}

void InvariantHost::run() {
  GameRun run(machine_, game_);
  while (!run.ended()) {
    // Asked with the number of the read still to come, hence the + 1. This relies on the game
    // stopping at every keyboard read, which answersAtOnce() arranges when round trips are on.
    if (roundTrips_.copyBefore && roundTrips_.copyBefore(machine_.keyboardReads() + 1)) {
      roundTrip(run);
    }
    if (!run.ended()) run.resume();
  }
  run.finish();
}

std::vector<InvariantHost::Seen> InvariantHost::playOn(GameRun& run, int reads) {
  std::vector<Seen> seen;
  // The list is shorter than `reads` if the game ends on the way, so its length is part of what a
  // round trip compares.
  for (int i = 0; i < reads && !run.ended(); ++i) {
    run.resume();
    seen.push_back({machine_.keyboardReads(),
                    machine_.screen().palette(),
                    game_.state,
                    game_.player,
                    {game_.ghosts[0].x, game_.ghosts[1].x},
                    {game_.ghosts[0].y, game_.ghosts[1].y},
                    place_.now});
  }
  return seen;
}

void InvariantHost::roundTrip(GameRun& run) {
  const auto snapshot = std::make_unique<Snapshot>();
  run.take(*snapshot);
  const Place place = place_;
  // Keys an earlier round trip left to give again are given first, as they were the first time.
  if (replaying_) {
    // Drops only the keys already given again. With 200 reads on from a copy at read 100 and the
    // next copy before read 150, 50 keys go and 150 stay; the first playing uses those and then
    // asks the chooser for 50 more.
    keysSinceCopy_.erase(keysSinceCopy_.begin(),
                         keysSinceCopy_.begin() + static_cast<std::ptrdiff_t>(keysReplayed_));
  } else {
    keysSinceCopy_.clear();
  }
  keysReplayed_ = 0;
  const std::vector<Seen> first = playOn(run, roundTrips_.readsOn);
  const Pixels firstPixels = machine_.screen().pixels();
  // Taken before the game is put back, so a failure names the read where the first playing
  // stopped.
  const long readNumber = machine_.keyboardReads();
  // The first playing may have ended the game (an Esc): put back, it goes on again.
  run.restore(*snapshot);
  place_ = place;
  keysReplayed_ = 0;
  replaying_ = true;
  const std::vector<Seen> again = playOn(run, roundTrips_.readsOn);
  // The lengths are compared first because std::equal takes its length from `first` and would run
  // past the end of a shorter `again`. Pixels are compared only at the end of the two playings,
  // the other values at every read.
  if (again.size() != first.size() || machine_.screen().pixels() != firstPixels ||
      !std::equal(first.begin(), first.end(), again.begin(), [](const Seen& x, const Seen& y) {
        return x.readNumber == y.readNumber && x.palette == y.palette && x.now == y.now &&
               x.state.score == y.state.score && x.state.lives == y.state.lives &&
               x.state.playFrames == y.state.playFrames && x.player.x == y.player.x &&
               x.player.y == y.player.y && x.ghostX[0] == y.ghostX[0] &&
               x.ghostX[1] == y.ghostX[1] && x.ghostY[0] == y.ghostY[0] &&
               x.ghostY[1] == y.ghostY[1];
      })) {
    fail("the game put back went on otherwise than it went on", readNumber);
  }
  // Put back a second time, so the main run meets these reads as if for the first time, with the
  // recorded keys, and the level counts in place_ don't count them twice.
  run.restore(*snapshot);
  place_ = place;
  keysReplayed_ = 0;
  replaying_ = true;
}

// The keys of a round trip's reads are the chooser's the first time, and the same again after
// each putting back, until the game has played past them.
std::optional<Keystroke> InvariantHost::chosenKey(long readNumber) {
  if (replaying_ && keysReplayed_ < keysSinceCopy_.size()) return keysSinceCopy_[keysReplayed_++];
  replaying_ = false;
  std::optional<Keystroke> key = chooser_(readNumber);
  // A read without a key is recorded too, so that entries stay in step with the reads. The chooser
  // can't be wound back, which is why its answers are kept.
  if (roundTrips_.copyBefore) keysSinceCopy_.push_back(key);
  return key;
}

Nanos InvariantHost::observeClock() {
  place_.now += kClockStep;
  // At 10,000 ns a look, an hour is 360 million looks since the last keyboard read; the next one
  // fails. This turns an endless wait into an error.
  if (place_.now - place_.lastReadTime > kLongestWaitForARead) {
    fail("no keyboard read for an hour of virtual time", machine_.keyboardReads());
  }
  return place_.now;
}

void InvariantHost::beforeKeyboardRead(long readNumber) {
  place_.lastReadTime = place_.now;
  // A pause reads the keyboard again and again within one frame cycle, so only a changed cycle
  // means a new frame to check.
  if (game_.state.frameCycle != place_.lastFrameCycle) {
    place_.lastFrameCycle = game_.state.frameCycle;
    checkAfterFrame(readNumber);
  }
  // The speed menu waits for its key, so it always gets one, and takes no Esc.
  const bool inSpeedMenu = game_.state.speedDelay == 0;
  // With a limit of 6000, read 6001 is the first to get the closing key. These keys bypass
  // chosenKey(), since the read number and the menu state alone decide them and a replay gets the
  // same.
  const bool pastLastRead = readNumber > mostReads_;
  std::optional<Keystroke> key;
  if (pastLastRead) {
    key = Keystroke::ofCharacter(inSpeedMenu ? key::kEnter : key::kEsc);
  } else {
    key = chosenKey(readNumber);
    if (!key && inSpeedMenu) key = Keystroke::ofCharacter(key::kEnter);
  }
  if (key) machine_.keyboard().push(*key);
  if (machine_.keyboard().size() > KeyQueue::kCapacity)
    fail("more keys queued than fit", readNumber);
}

void InvariantHost::checkAfterFrame(long readNumber) {
  const GameState& state = game_.state;
  if (state.score < 0 || state.score > kHighestScore) fail("score out of range", readNumber);
  // Scores that passed the range test are small enough for a float to hold whole numbers exactly,
  // so the remainder is exact: 1250 leaves 0, 1275 leaves 25.
  if (std::fmod(state.score, kScoreStep) != 0) fail("score not a multiple of 50", readNumber);
  if (state.lives < -1 || state.lives > kMostLives) fail("lives out of range", readNumber);
  if (state.levelCount > kMostLevels) fail("more than 20 levels", readNumber);
  if (state.pelletsLeft < 0 || state.pelletsLeft > state.pelletTotal) {
    fail("pellets left out of range", readNumber);
  }
  if (state.powerPelletsLeft < 0 || state.powerPelletsLeft > kPowerPellets) {
    fail("power pellets left out of range", readNumber);
  }
  // Counts are compared only within one level, as a new maze starts with its pellets back. The
  // initial level of -1 keeps the first frame from being compared with the zeros in place_.
  if (state.levelCount == place_.levelOfCounts &&
      (state.pelletsLeft > place_.pelletsBefore ||
       state.powerPelletsLeft > place_.powerPelletsBefore)) {
    fail("pellets came back within a level", readNumber);
  }
  place_.levelOfCounts = state.levelCount;
  place_.pelletsBefore = state.pelletsLeft;
  place_.powerPelletsBefore = state.powerPelletsLeft;
  checkCentre("the player", game_.player.x, game_.player.y, readNumber);
  for (const Ghost& ghost : game_.ghosts) checkCentre("a ghost", ghost.x, ghost.y, readNumber);
  checkStrayPixels(readNumber);
}

void InvariantHost::checkStrayPixels(long readNumber) {
  const std::vector<Point> strays = strayGhostPixels(machine_.screen(), game_);
  const GameState& state = game_.state;
  if (state.levelCount != place_.strayPixelLevel) {
    // The verdict on the level just left is added up here, once; levelsSealed() adds that of the
    // level still in play.
    if (place_.levelSealed) ++place_.levelsSealed;
    place_.levelSealed = false;
    place_.strayPixelLevel = state.levelCount;
    place_.strayPixelCount = 0;
  }
  // Returning here leaves strayPixelCount as it was, so a level whose stray pixels disappear and
  // come back is still counted once.
  if (strays.empty()) return;
  if (game_.fixes.has(Fix::kGhostTrails)) {
    fail("with the ghost-trail mend, a stray pixel of the ghosts' colour at (" +
             std::to_string(strays[0].x) + ", " + std::to_string(strays[0].y) + ")",
         readNumber);
  }
  if (place_.strayPixelCount == 0) ++place_.levelsWithStrayPixels;
  // Bars only come, never go, and the player crosses none but by losing a life: the way they
  // cut the maze needs looking at again only then.
  if (strays.size() != place_.strayPixelCount || state.lives != place_.livesAtSealCheck) {
    // A later look may overturn an earlier one: after a lost life the player may stand on the
    // other side of a bar. The last verdict before the level changes is the one that counts.
    place_.levelSealed = pelletsCutOffBy(machine_.screen(), game_, strays) > 0;
    place_.livesAtSealCheck = state.lives;
  }
  place_.strayPixelCount = strays.size();
}

void InvariantHost::checkCentre(const char* who, int x, int y, long readNumber) const {
  const std::string where =
      std::string(who) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  if (x < kMazeLow || x > kMazeHigh || y < kMazeLow || y > kMazeHigh) {
    fail(where + " is outside the maze", readNumber);
  }
  if (isWall(game_.maze.tile(cellOf(x), cellOf(y)))) fail(where + " is inside a wall", readNumber);
}

void InvariantHost::fail(const std::string& what, long readNumber) const {
  throw BrokenInvariant("read " + std::to_string(readNumber) + ": " + what);
}

}  // namespace crunchlet::test_support
