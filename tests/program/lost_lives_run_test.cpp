// Three lives lost to the ghosts through the real game, then replayed by the real program
// headless from the keys the chaser gave.
#include <gtest/gtest.h>

#include <fstream>

#include "game/game_over.h"
#include "game/run_game.h"
#include "palette/colours.h"
#include "support/bots/ghost_chaser.h"
#include "support/readers/png_reader.h"
#include "support/runs/program_run.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::GhostChaser;
using test_support::TemporaryDirectory;

// One icon per life left, counting the one in play, ten pixels apart from x = 210.
int livesIconsShown(const Screen& screen) {
  int icons = 0;
  while (icons < 10 && screen.readPixel(214 + 10 * icons, 114) == colour::kPlayer) ++icons;
  return icons;
}

TEST(LostLivesRun, ThreeLivesLostToTheGhostsLeadToTheCredits) {
  Game game;
  GhostChaser chaser(game, GhostChaser::Aim::kLoseEveryLife);
  Machine machine(chaser);
  chaser.machine = &machine;
  finishNow(runGame(machine, game));
  ASSERT_TRUE(chaser.finished());
  EXPECT_EQ(game.state.lives, -1);
  EXPECT_EQ(game.state.levelCount, 0);

  const auto& shots = chaser.shots();
  ASSERT_EQ(shots.count("lost-1.png"), 1u);
  ASSERT_EQ(shots.count("lost-2.png"), 1u);
  for (const auto& [file, icons] : {std::pair{"lost-1.png", 2}, std::pair{"lost-2.png", 1}}) {
    const Screen& shot = shots.at(file);
    EXPECT_EQ(livesIconsShown(shot), icons) << file;
    EXPECT_EQ(shot.readPixel(95, 105), colour::kPlayer) << file;  // back at the start
  }
  test_support::TestMachine drawn;
  showCredits(drawn.machine);
  EXPECT_TRUE(shots.at("credits.png").pixels() == drawn.screen().pixels());

  TemporaryDirectory directory;
  std::ofstream(directory.file("lose-lives.keys")) << chaser.keyScript();
  const test_support::ProgramRun run = test_support::runProgram(
      {"--headless", "--script", "lose-lives.keys"}, directory.path().string());
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  for (const auto& [file, played] : shots) {
    const test_support::PngContents replayed = test_support::readPng(directory.file(file));
    EXPECT_TRUE(std::equal(played.pixels().begin(), played.pixels().end(), replayed.pixels.begin(),
                           replayed.pixels.end()))
        << file;
  }
}

}  // namespace
}  // namespace crunchlet
