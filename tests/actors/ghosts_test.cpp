/*
 * Checks how a ghost steers, turns, meets the other ghost and finds the player. The tests set up a
 * ghost and the pixels around it, run one or more moves, and compare position, direction, the
 * seeking flag and the shared candidate. Walls, pellets and the player are mostly lone pixels,
 * because the movement test learns what is near a ghost by reading the screen. Ghosts are drawn by
 * exclusive-or, so what an earlier case left on the screen would disturb the next one.
 */
#include "actors/ghosts.h"

#include <gtest/gtest.h>

#include <vector>

#include "actor_fixture.h"
#include "actors/direction_step.h"
#include "palette/colours.h"

namespace crunchlet {
namespace {

using test_support::ActorFixture;

struct Offset {
  int dx;
  int dy;
};

// The pixel the movement test looks at first, 5 pixels from the centre.
Offset aheadOf(Direction dir) {
  const PixelStep step = stepOf(dir);
  // Scales the one-pixel step: kUp gives (0, -5), the first pixel beyond the 9 x 9 image, whose
  // edge is 4 from the centre.
  return {5 * step.dx, 5 * step.dy};
}

struct GhostSteering : ActorFixture {
  void wallAhead(const Ghost& ghost, Direction dir) {
    const Offset ahead = aheadOf(dir);
    screen.plot(ghost.x + ahead.dx, ghost.y + ahead.dy, colour::kWallOutline);
  }
};

// In the centre row the body covers x 97 to 103, and the image's margin at 96 and 104 changes
// nothing. The pellet under the body mixes with its colour, and the second drawing brings it back.
TEST_F(GhostSteering, DrawnCentredAndErasedByDrawingAgain) {
  screen.plot(100, 100, colour::kPellet);
  drawGhost(machine, 100, 100, game.ghosts[0].image);
  EXPECT_EQ(screen.readPixel(100, 100), colour::kPellet ^ colour::kGhostBody);
  EXPECT_EQ(screen.readPixel(97, 100), colour::kGhostBody);
  EXPECT_EQ(screen.readPixel(103, 100), colour::kGhostBody);
  EXPECT_EQ(screen.readPixel(96, 100), 0);
  EXPECT_EQ(screen.readPixel(104, 100), 0);
  EXPECT_EQ(screen.readPixel(98, 99), colour::kGhostFace);
  drawGhost(machine, 100, 100, game.ghosts[0].image);
  EXPECT_EQ(screen.readPixel(100, 100), colour::kPellet);
  EXPECT_EQ(screen.readPixel(98, 99), 0);
}

// A seeking ghost above or below the player picks kDown or kUp as the candidate and keeps seeking.
// On the player's row it takes its own direction as the candidate and stops seeking, so the third
// case runs on to x = 101.
TEST_F(GhostSteering, SeekingGhostHeadsForThePlayersRowOnly) {
  struct Case {
    int ghostY;
    int playerY;
    Direction dir;
    int candidate;
    bool seekingAfter;
    int x, y;  // where the ghost ends the step
  };
  const std::vector<Case> cases = {
      {120, 100, kRight, kUp, true, 100, 119},
      {80, 100, kLeft, kDown, true, 100, 81},
      {100, 100, kRight, kRight, false, 101, 100},
      // Level with the player and standing still: nothing to go on, so it seeks again.
      {100, 100, kNone, kNone, true, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ghostY * 1000 + c.dir);
    // putGhost() draws without erasing the ghost's old image, so the previous case's pixels must
    // go first or the probes could meet them.
    screen.clearPixels();
    game.player.x = 20;  // far to one side: only the rows count
    game.player.y = c.playerY;
    // No case expects kLeft, so a candidate that was not chosen anew would show.
    game.ghostCandidate = kLeft;
    Ghost& ghost = putGhost(0, 100, c.ghostY, c.dir, true);
    finishNow(moveGhost(machine, game, ghost));
    EXPECT_EQ(game.ghostCandidate, c.candidate);
    EXPECT_EQ(ghost.seeking, c.seekingAfter);
    EXPECT_EQ(ghost.x, c.x);
    EXPECT_EQ(ghost.y, c.y);
  }
}

// For each direction the ghost has a first choice, which is tested, and a second, which is taken
// unseen. With walls above, left and right, a ghost going up finds its first choice, left, blocked
// and turns right although that is blocked too. The turn uses up the step: the ghost stays in
// place and starts seeking.
TEST_F(GhostSteering, BlockedGhostTurnsByTheTableTestingOnlyTheFirstChoice) {
  struct Case {
    Direction dir;
    std::vector<Direction> walls;
    int turnedTo;
  };
  const std::vector<Case> cases = {
      {kUp, {kUp}, kLeft},      {kUp, {kUp, kLeft, kRight}, kRight},
      {kDown, {kDown}, kRight}, {kDown, {kDown, kRight, kLeft}, kLeft},
      {kLeft, {kLeft}, kDown},  {kLeft, {kLeft, kDown, kUp}, kUp},
      {kRight, {kRight}, kUp},  {kRight, {kRight, kUp, kDown}, kDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir * 10 + static_cast<int>(c.walls.size()));
    screen.clearPixels();
    game.ghostCandidate = c.dir;
    Ghost& ghost = putGhost(0, 100, 100, c.dir, false);
    for (Direction wall : c.walls) wallAhead(ghost, wall);
    finishNow(moveGhost(machine, game, ghost));
    EXPECT_EQ(ghost.dir, c.turnedTo);
    EXPECT_TRUE(ghost.seeking);
    EXPECT_EQ(ghost.x, 100);
    EXPECT_EQ(ghost.y, 100);
  }
}

TEST_F(GhostSteering, StandingGhostWithItsCandidateBlockedStaysAndKeepsSeeking) {
  // The player is higher up, so the candidate becomes kUp, the one direction walled off below.
  game.player.y = 50;
  Ghost& ghost = putGhost(0, 100, 100, kNone, true);
  wallAhead(ghost, kUp);
  finishNow(moveGhost(machine, game, ghost));
  EXPECT_EQ(ghost.dir, kNone);
  EXPECT_TRUE(ghost.seeking);
  EXPECT_EQ(ghost.y, 100);
}

TEST_F(GhostSteering, GhostNotSeekingTakesTheCandidateTheOtherGhostChose) {
  for (bool candidateBlocked : {false, true}) {
    SCOPED_TRACE(candidateBlocked);
    screen.clearPixels();
    // The runner is level with the player, so a choice of its own would not be kUp; only the
    // seeker, 50 rows lower, can have set that. The seeker must therefore move first. The runner
    // turns up if the way is free and otherwise keeps going right.
    game.player.y = 100;
    Ghost& seeker = putGhost(0, 40, 150, kNone, true);
    Ghost& runner = putGhost(1, 150, 100, kRight, false);
    if (candidateBlocked) wallAhead(runner, kUp);
    finishNow(moveGhost(machine, game, seeker));
    ASSERT_EQ(game.ghostCandidate, kUp);
    finishNow(moveGhost(machine, game, runner));
    if (candidateBlocked) {
      EXPECT_EQ(runner.dir, kRight);
      EXPECT_EQ(runner.x, 151);
    } else {
      EXPECT_EQ(runner.dir, kUp);
      EXPECT_EQ(runner.y, 99);
    }
    EXPECT_FALSE(runner.seeking);
  }
}

// The probe looks 5 pixels ahead and a body reaches 3 columns from its centre. With centres 9
// apart the other body starts at x = 106, just past the probe at 105; at 8 apart they meet. Up and
// down the limit is one pixel less: 8 passes and 7 blocks.
TEST_F(GhostSteering, GhostsBlockEachOther) {
  struct Case {
    int mover;
    Direction dir;
    int otherDx, otherDy;  // ghost 2 relative to ghost 1
    bool moves;
  };
  const std::vector<Case> cases = {
      {0, kRight, 9, 0, true}, {0, kRight, 8, 0, false}, {1, kLeft, 9, 0, true},
      {1, kLeft, 8, 0, false}, {0, kDown, 0, 8, true},   {0, kDown, 0, 7, false},
      {1, kUp, 0, 8, true},    {1, kUp, 0, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir * 100 + c.otherDx + c.otherDy);
    screen.clearPixels();
    putGhost(0, 100, 100, kNone, false);
    putGhost(1, 100 + c.otherDx, 100 + c.otherDy, kNone, false);
    Ghost& mover = game.ghosts[c.mover];
    mover.dir = c.dir;
    game.ghostCandidate = c.dir;
    const int startX = mover.x;
    const int startY = mover.y;
    finishNow(moveGhost(machine, game, mover));
    const PixelStep step = stepOf(c.dir);
    EXPECT_EQ(mover.x, c.moves ? startX + step.dx : startX);
    EXPECT_EQ(mover.y, c.moves ? startY + step.dy : startY);
    EXPECT_TRUE(mover.seeking);  // one pixel on, the other ghost blocks it in any case
  }
}

struct GhostContact : ActorFixture {
  GhostContact() { game.state.powerMode = true; }
};

// The twelve pixels are three on each side: the middle one and those 4 to either side of it. The
// direction tested points away from the pixel, so a catch cannot come from looking ahead alone.
TEST_F(GhostContact, PlayerOnAnyOfTheTwelvePixelsIsFoundEvenWhenMovingAway) {
  struct Case {
    Offset pixel;
    Direction awayDir;
    bool caught;
  };
  const std::vector<Case> cases = {
      {{0, -5}, kDown, true},
      {{-4, -5}, kDown, true},
      {{4, -5}, kDown, true},
      {{0, 5}, kUp, true},
      {{-4, 5}, kUp, true},
      {{4, 5}, kUp, true},
      {{-5, 0}, kRight, true},
      {{-5, -4}, kRight, true},
      {{-5, 4}, kRight, true},
      {{5, 0}, kLeft, true},
      {{5, -4}, kLeft, true},
      {{5, 4}, kLeft, true},
      // Between the probes and the corners the player goes unseen.
      {{5, 2}, kLeft, false},
      {{2, -5}, kDown, false},
      {{5, 5}, kLeft, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixel.dx * 100 + c.pixel.dy);
    screen.clearPixels();
    game.state.score = 0;
    // A catch switches the pen, so without this reset the next catch would end at (95, 175)
    // instead of (105, 25).
    game.penToggle = false;
    Ghost& ghost = putGhost(0, 100, 100, c.awayDir, false);
    // One pixel in the player's colour is enough: game.player stays far away at (300, 190), so
    // contact is read from the screen.
    screen.plot(100 + c.pixel.dx, 100 + c.pixel.dy, colour::kPlayer);
    finishNow(testGhostMove(machine, game, ghost, c.awayDir));
    EXPECT_EQ(game.state.score, c.caught ? 2000.0f : 0.0f);
    EXPECT_EQ(ghost.x, c.caught ? 105 : 100);
    EXPECT_EQ(ghost.y, c.caught ? 25 : 100);
  }
}

// A catch moves the ghost mid-test; the groups after it look around the pen instead.
TEST_F(GhostContact, LaterGroupsAreReadAroundWhereTheHandlerLeftTheGhost) {
  Ghost& ghost = putGhost(0, 100, 150, kNone, false);
  screen.plot(100, 145, colour::kPlayer);  // above: caught, sent to the top pen
  screen.plot(96, 145, colour::kPlayer);   // same group: no second catch
  screen.plot(100, 155, colour::kPlayer);  // below the old place: no longer looked at
  screen.plot(110, 25, colour::kPlayer);   // right of the top pen: caught again
  finishNow(testGhostMove(machine, game, ghost, kNone));
  // Two catches at 2000 points each; the second one also sends the ghost on to the lower pen.
  EXPECT_EQ(game.state.score, 4000.0f);
  EXPECT_EQ(ghost.x, 95);
  EXPECT_EQ(ghost.y, 175);
}

TEST_F(GhostSteering, PelletsReappearBehindAGhostAndAreNotEaten) {
  game.state.pelletsLeft = 7;
  screen.plot(110, 100, colour::kPellet);
  game.ghostCandidate = kRight;
  Ghost& ghost = putGhost(0, 100, 100, kRight, false);
  for (int step = 0; step < 10; ++step) finishNow(moveGhost(machine, game, ghost));
  EXPECT_EQ(screen.readPixel(110, 100), colour::kPellet ^ colour::kGhostBody);
  for (int step = 0; step < 10; ++step) finishNow(moveGhost(machine, game, ghost));
  ASSERT_EQ(ghost.x, 120);
  // Drawing once more where the ghost stands erases it, so the whole screen can be compared with
  // one holding just the pellet.
  drawGhost(machine, ghost.x, ghost.y, ghost.image);
  Pixels expected{};
  expected[100 * kScreenWidth + 110] = colour::kPellet;
  EXPECT_TRUE(screen.pixels() == expected);
  EXPECT_EQ(game.state.pelletsLeft, 7);
  EXPECT_EQ(game.state.score, 0.0f);
}

// The maze drawing blacks the centre of each empty cell over the ghosts already in their
// pens, so the first erase by exclusive-or leaves the body colour there.
TEST_F(GhostSteering, FirstStepsOutOfThePensLeaveTheBodyColourAtTheStartCentres) {
  placeGhosts(machine, game);
  screen.plot(95, 175, colour::kFloor);
  screen.plot(105, 25, colour::kFloor);
  // The player's row lies between the pens at 175 and 25, so the seeking ghosts set off towards
  // each other.
  game.player.x = 95;
  game.player.y = 105;
  for (Ghost& ghost : game.ghosts) ghost.seeking = true;
  // Five steps take the centres from 175 to 170 and from 25 to 30. The start pixels are then just
  // outside the images, so what is read there is left over and not part of a ghost.
  for (int frame = 0; frame < 5; ++frame) {
    for (Ghost& ghost : game.ghosts) finishNow(moveGhost(machine, game, ghost));
  }
  EXPECT_EQ(game.ghosts[0].dir, kUp);
  EXPECT_EQ(game.ghosts[0].y, 170);
  EXPECT_EQ(game.ghosts[1].dir, kDown);
  EXPECT_EQ(game.ghosts[1].y, 30);
  EXPECT_EQ(screen.readPixel(95, 175), colour::kGhostBody);
  EXPECT_EQ(screen.readPixel(105, 25), colour::kGhostBody);
}

}  // namespace
}  // namespace crunchlet
