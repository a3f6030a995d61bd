// A whole level played to the end through the real game, then replayed by the real program
// headless from the keys the bot gave.
#include <gtest/gtest.h>

#include "game/run_game.h"
#include "machine/errors.h"
#include "maze/maze_map.h"
#include "palette/colours.h"
#include "support/bots/level_bot.h"
#include "support/runs/replayed_shot.h"

namespace crunchlet {
namespace {

using test_support::LevelBot;

constexpr const char* kShotFile = "second-maze.png";

// The screen the second level fades in on: the whole maze drawn afresh from the map, and a
// level marker for each of the two levels reached.
void expectFreshMazeWithTwoMarkers(const std::vector<std::uint8_t>& pixels, const Game& game) {
  const auto pixel = [&](int x, int y) { return pixels[y * kScreenWidth + x]; };
  int pellets = 0;
  int powerPelletPixels = 0;
  for (int column = 1; column <= kMazeCells; ++column) {
    for (int row = 1; row <= kMazeCells; ++row) {
      const int x = cellCentre(column);
      const int y = cellCentre(row);
      const int tile = game.maze.tile(column, row);
      if (tile == kTilePellet) {
        EXPECT_EQ(pixel(x, y), colour::kPellet) << column << ", " << row;
        ++pellets;
      }
      if (tile != kTilePowerPellet) continue;
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          if (pixel(x + dx, y + dy) == colour::kPowerPellet) ++powerPelletPixels;
        }
      }
    }
  }
  EXPECT_EQ(pellets, 175);
  EXPECT_EQ(powerPelletPixels, 4 * 21);
  for (const int left : {210, 220}) {
    EXPECT_EQ(pixel(left, 75), colour::kPellet);
    EXPECT_EQ(pixel(left + 4, 79), colour::kPellet);
    EXPECT_EQ(pixel(left + 1, 76), colour::kMarkerInnerRing);
    EXPECT_EQ(pixel(left + 2, 77), colour::kPowerPellet);
  }
  EXPECT_EQ(pixel(230, 75), colour::kFloor);  // no third marker
}

// The real game on a machine the bot plays, until the bot ends the run.
void playUntilTheBotStops(Game& game, LevelBot& bot) {
  Machine machine(bot);
  bot.machine = &machine;
  EXPECT_THROW(finishNow(runGame(machine, game)), QuitRequested);
  bot.machine = nullptr;
}

TEST(ClearedLevel, BotClearsTheFirstMazeAndTheReplayShowsTheSecondDrawnAfresh) {
  Game game;
  LevelBot bot(game, 1, kShotFile);
  playUntilTheBotStops(game, bot);
  ASSERT_TRUE(bot.finished());
  EXPECT_EQ(game.state.levelCount, 1);
  EXPECT_GE(game.state.lives, 0);
  const Pixels& played = bot.shot().pixels();
  expectFreshMazeWithTwoMarkers({played.begin(), played.end()}, game);

  const std::vector<std::uint8_t> shot = test_support::replayedShot(bot.keyScript(), kShotFile);
  ASSERT_EQ(shot.size(), played.size());
  expectFreshMazeWithTwoMarkers(shot, game);
  // The replay is the same game, pixel for pixel.
  EXPECT_TRUE(std::equal(played.begin(), played.end(), shot.begin()));
}

// The level count the game keeps stops at 19; the bot counts the mazes it clears itself.
TEST(ClearedLevel, BotClearsTwentyMazesPastTheLastLevelMarker) {
  Game game;
  LevelBot bot(game, 20, kShotFile);
  playUntilTheBotStops(game, bot);
  ASSERT_TRUE(bot.finished());
  EXPECT_EQ(game.state.levelCount, 19);
  EXPECT_GE(game.state.lives, 0);
}

}  // namespace
}  // namespace crunchlet
