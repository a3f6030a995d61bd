#include "game/run_game.h"

#include <gtest/gtest.h>

#include "palette/colours.h"
#include "support/hosts/watching_host.h"

namespace crunchlet {
namespace {

using test_support::WatchingHost;

// Read 1 answers the speed menu, 2 the title, 3 the ready pause; frame 1 reads 4, and the
// game-over page takes the key of its second look.
struct RunRig {
  WatchingHost host;
  Machine machine{host};
  Game game;

  RunRig() {
    host.machine = &machine;
    press(1, Keystroke::ofCharacter('6'));
    press(2, Keystroke::ofCharacter(key::kSpace));
    press(3, Keystroke::ofCharacter(key::kSpace));
    press(4, Keystroke::ofCharacter(key::kEsc));
    press(6, Keystroke::ofCharacter(key::kSpace));
  }
  void press(long read, Keystroke key) { host.keysBeforeRead[read].push_back(key); }
};

TEST(RunGame, StartsTheFirstLevelWithTheStartingValuesOnAFreshMaze) {
  RunRig rig;
  bool sawReadyPause = false;
  rig.host.onKeyboardRead = [&](long read) {
    if (read != 3) return;
    sawReadyPause = true;
    const GameState& state = rig.game.state;
    EXPECT_EQ(state.speedDelay, 5);
    EXPECT_EQ(state.score, 0.0f);
    EXPECT_EQ(state.hiScore, 20000.0f);
    EXPECT_EQ(state.lives, 2);
    EXPECT_EQ(state.levelCount, 0);
    EXPECT_EQ(state.pelletTotal, 175);
    EXPECT_EQ(state.pelletsLeft, 175);
    EXPECT_EQ(rig.game.player.mouthPhase, 2);  // set to 1, then drawn once at the level start
    EXPECT_TRUE(rig.host.fastRepeat);
    const Screen& screen = rig.machine.screen();
    EXPECT_EQ(screen.readPixel(95, 95), colour::kPellet);
    EXPECT_EQ(screen.readPixel(95, 105), colour::kPlayer);
    // The ghosts are placed before the maze is drawn, whose empty cells get a black centre.
    EXPECT_EQ(screen.readPixel(94, 175), colour::kGhostBody);
    EXPECT_EQ(screen.readPixel(95, 175), colour::kFloor);
    EXPECT_EQ(screen.readPixel(104, 25), colour::kGhostBody);
    EXPECT_EQ(screen.readPixel(105, 25), colour::kFloor);
    EXPECT_EQ(screen.palette()[colour::kPellet], (Rgb6{63, 0, 63}));
  };
  finishNow(runGame(rig.machine, rig.game));
  EXPECT_TRUE(sawReadyPause);
}

TEST(RunGame, EscLeadsThroughTheGameOverPageToTheTextScreen) {
  RunRig rig;
  finishNow(runGame(rig.machine, rig.game));
  EXPECT_EQ(rig.game.state.lives, -1);
  EXPECT_EQ(rig.machine.keyboardReads(), 6);
  EXPECT_EQ(rig.machine.screenMode(), ScreenMode::kText);
}

}  // namespace
}  // namespace crunchlet
