// Both ghosts caught in one power period through the real game, then replayed by the real
// program headless from the keys the chaser gave.
#include <gtest/gtest.h>

#include <set>

#include "game/run_game.h"
#include "machine/errors.h"
#include "palette/colours.h"
#include "support/bots/ghost_chaser.h"
#include "support/runs/replayed_shot.h"

namespace crunchlet {
namespace {

using test_support::GhostChaser;

constexpr const char* kShotFile = "caught-both.png";

// Behind each closed gate a whole ghost, which may still wander sideways in its pen.
void expectAGhostInEachClosedPen(const std::vector<std::uint8_t>& pixels) {
  const auto pixel = [&](int x, int y) { return pixels[y * kScreenWidth + x]; };
  for (const int gateY : {30, 170}) {
    for (int x = 90; x <= 110; ++x) ASSERT_EQ(pixel(x, gateY), colour::kWallOutline) << x;
  }
  for (const int penTop : {21, 171}) {
    int facePixels = 0;
    for (int y = penTop; y <= penTop + 8; ++y) {
      for (int x = 91; x <= 109; ++x) facePixels += pixel(x, y) == colour::kGhostFace;
    }
    EXPECT_EQ(facePixels, 7) << penTop;
  }
}

TEST(GhostCatchRun, BothGhostsCaughtInOnePowerPeriodWaitInDifferentPens) {
  Game game;
  GhostChaser chaser(game, GhostChaser::Aim::kCatchBothGhosts);
  Machine machine(chaser);
  chaser.machine = &machine;
  EXPECT_THROW(finishNow(runGame(machine, game)), QuitRequested);
  ASSERT_TRUE(chaser.finished());
  EXPECT_TRUE(game.state.powerMode);
  EXPECT_TRUE(game.state.gatesClosed);
  const std::set<int> rows = {game.ghosts[0].y, game.ghosts[1].y};
  EXPECT_EQ(rows, (std::set<int>{25, 175}));
  const Pixels& played = chaser.shots().at(kShotFile).pixels();
  expectAGhostInEachClosedPen({played.begin(), played.end()});

  const std::vector<std::uint8_t> shot = test_support::replayedShot(chaser.keyScript(), kShotFile);
  ASSERT_EQ(shot.size(), played.size());
  expectAGhostInEachClosedPen(shot);
  EXPECT_TRUE(std::equal(played.begin(), played.end(), shot.begin()));
}

}  // namespace
}  // namespace crunchlet
