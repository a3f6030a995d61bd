/*
 * Checks losing a life: the player's square dissolves, everyone returns to the start places, and a
 * ready pause follows if the count has not gone below zero. The fixture puts the actors away from
 * their start places with unusual directions and flags, so that what is reset and what is kept can
 * be told apart.
 */
#include "actors/lose_life.h"

#include <gtest/gtest.h>

#include <vector>

#include "actor_fixture.h"
#include "actors/player.h"
#include "palette/colours.h"

namespace crunchlet {
namespace {

struct LosingALife : test_support::ActorFixture {
  LosingALife() {
    game.state.lives = 1;
    game.state.pelletsLeft = 120;
    game.state.powerPelletsLeft = 3;
    game.state.score = 4'350.0f;
    game.state.speedDelay = 1;
    game.player = {150, 60, kLeft, kDown, 3};
    drawPlayer(machine, game, game.player.x, game.player.y);
    putGhost(0, 160, 60, kLeft, false);
    putGhost(1, 40, 140, kUp, true);
    game.ghostCandidate = kRight;
    screen.plot(15, 5, colour::kPellet);  // a pellet not yet eaten
  }
};

TEST_F(LosingALife, PutsEveryoneBackAndKeepsTheMazeAndTheCounters) {
  machine.keyboard().push(Keystroke::ofExtended(scan::kUp));  // ends the ready pause
  finishNow(loseLife(machine, game));

  EXPECT_EQ(game.state.lives, 0);
  EXPECT_EQ(game.state.pelletsLeft, 120);
  EXPECT_EQ(game.state.powerPelletsLeft, 3);
  EXPECT_EQ(game.state.score, 4'350.0f);
  EXPECT_EQ(screen.readPixel(15, 5), colour::kPellet);

  EXPECT_EQ(game.player.x, 95);
  EXPECT_EQ(game.player.y, 105);
  EXPECT_EQ(game.player.dir, kLeft);
  EXPECT_EQ(game.player.wantedDir, kDown);
  EXPECT_EQ(screen.readPixel(95, 105), colour::kPlayer);
  // These 49 pixels are the 7 x 7 square around the player's old centre, (150, 60).
  for (int y = 57; y <= 63; ++y) {
    for (int x = 147; x <= 153; ++x) ASSERT_EQ(screen.readPixel(x, y), 0) << x << "," << y;
  }

  const Ghost& ghost1 = game.ghosts[0];
  const Ghost& ghost2 = game.ghosts[1];
  EXPECT_EQ(ghost1.x, 95);
  EXPECT_EQ(ghost1.y, 175);
  EXPECT_EQ(ghost2.x, 105);
  EXPECT_EQ(ghost2.y, 25);
  EXPECT_EQ(screen.readPixel(95, 175), colour::kGhostBody);
  EXPECT_EQ(screen.readPixel(160, 60), 0);
  EXPECT_EQ(screen.readPixel(40, 140), 0);
  EXPECT_EQ(ghost1.dir, kLeft);
  EXPECT_FALSE(ghost1.seeking);
  EXPECT_EQ(ghost2.dir, kUp);
  EXPECT_TRUE(ghost2.seeking);
  EXPECT_EQ(game.ghostCandidate, kRight);

  EXPECT_EQ(finishNow(machine.pollKey()), "");  // the pause took the key
}

TEST_F(LosingALife, DissolvesTheSquareRowByRowWithItsTones) {
  // With no life left the ready pause is skipped, so no key has to be queued for loseLife() to
  // return.
  game.state.lives = 0;
  finishNow(loseLife(machine, game));
  std::vector<int> dissolve;
  for (int row = 0; row < 7; ++row) {
    // The pitch is the product of row and column: 0 along the first row and column, up to 6 * 6 *
    // 400 = 14400 at the last pixel.
    for (int column = 0; column < 7; ++column) dissolve.push_back(row * column * 400);
  }
  EXPECT_EQ(toneFrequencies(), dissolve);
}

TEST_F(LosingALife, LastLifeGoesBelowZeroWithoutTheReadyPause) {
  game.state.lives = 0;
  machine.keyboard().push(Keystroke::ofCharacter('x'));
  finishNow(loseLife(machine, game));
  EXPECT_EQ(game.state.lives, -1);
  EXPECT_EQ(game.player.x, 95);
  EXPECT_EQ(game.ghosts[0].y, 175);
  // The key is still there because no pause ran to swallow it, while the actors were put back all
  // the same.
  EXPECT_EQ(finishNow(machine.pollKey()), "x");
}

}  // namespace
}  // namespace crunchlet
