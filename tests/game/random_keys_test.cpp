// The whole game played with random keys: whatever is typed, and whenever, the state stays
// inside its ranges and the machine's rules are never broken (which would throw).
#include <gtest/gtest.h>

#include <random>

#include "game/run_game.h"
#include "machine/errors.h"
#include "support/bots/random_game_keys.h"
#include "support/hosts/watching_host.h"

namespace crunchlet {
namespace {

constexpr long kMostReads = 15000;

void expectInRange(const Game& game, long readNumber) {
  const GameState& state = game.state;
  SCOPED_TRACE(::testing::Message() << "read " << readNumber);
  EXPECT_GE(state.pelletsLeft, 0);
  EXPECT_LE(state.pelletsLeft, state.pelletTotal);
  EXPECT_GE(state.powerPelletsLeft, 0);
  EXPECT_LE(state.powerPelletsLeft, 4);
  EXPECT_GE(state.score, 0.0f);
  EXPECT_LE(state.score, 1'000'000.0f);
  EXPECT_GE(state.hiScore, state.score);
  EXPECT_GE(state.lives, -1);
  EXPECT_LE(state.lives, 39);
  EXPECT_LE(state.levelCount, 20);
  EXPECT_GE(state.powerTimer, 0);
  EXPECT_LE(state.powerTimer, 400);
  if (state.frameCycle == 0) return;  // no level started yet
  EXPECT_GE(game.player.x, 5);
  EXPECT_LE(game.player.x, 195);
  EXPECT_GE(game.player.y, 5);
  EXPECT_LE(game.player.y, 195);
  for (const Ghost& ghost : game.ghosts) {
    EXPECT_GE(ghost.x, 5);
    EXPECT_LE(ghost.x, 195);
    EXPECT_GE(ghost.y, 5);
    EXPECT_LE(ghost.y, 195);
  }
}

TEST(RandomKeys, TheGameStaysInItsRangesWhateverIsTyped) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    Game game;
    test_support::WatchingHost host;
    Machine machine(host);
    host.machine = &machine;
    host.onKeyboardRead = [&](long readNumber) {
      expectInRange(game, readNumber);
      // Esc at every read at the end (a ready pause swallows one), so that the credits and
      // the way out are played too.
      if (readNumber >= kMostReads) {
        machine.keyboard().push(Keystroke::ofCharacter(key::kEsc));
        return;
      }
      // The speed menu waits for its key, so it always gets one.
      const bool inSpeedMenu = game.state.speedDelay == 0;
      if (inSpeedMenu || random() % 4 == 0)
        machine.keyboard().push(
            test_support::kRandomGameKeys[random() % test_support::kRandomGameKeys.size()]);
    };
    finishNow(runGame(machine, game));
    EXPECT_EQ(machine.screenMode(), ScreenMode::kText);
    EXPECT_GT(machine.keyboardReads(), kMostReads);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace crunchlet
