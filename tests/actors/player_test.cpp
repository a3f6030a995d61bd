/*
 * Checks how the player moves, turns, eats, wraps through the tunnel and is drawn. Each test
 * carves floor out of a screen filled with wall, places the player, and either runs whole frames
 * or calls the movement test alone. A frame moves first and looks at its key afterwards, so a new
 * direction can act from the next frame on. The corridors are nine pixels wide, just enough for
 * probes 4 pixels to either side of the centre.
 */
#include "actors/player.h"

#include <gtest/gtest.h>

#include <string>

#include "actors/sprites.h"
#include "machine/drawing.h"
#include "palette/colours.h"
#include "support/hosts/test_host.h"

namespace crunchlet {
namespace {

using test_support::TestMachine;

std::string arrow(std::uint8_t scanCode) {
  return Keystroke::ofExtended(scanCode).text();
}

// Hand-drawn mazes: the whole screen wall, with floor carved where the test wants it.
class PlayerMovement : public ::testing::Test {
 protected:
  void SetUp() override {
    buildPlayerSprites(tm.machine, game);
    drawLine(screen(), 0, 0, kScreenWidth - 1, kScreenHeight - 1, colour::kWallOutline,
             LineKind::kFilledBox);
    game.player.mouthPhase = 1;
  }

  Screen& screen() { return tm.screen(); }
  void carve(int x1, int y1, int x2, int y2) {
    drawLine(screen(), x1, y1, x2, y2, colour::kFloor, LineKind::kFilledBox);
  }
  void place(int x, int y, Direction dir, Direction wantedDir = kNone) {
    game.player.x = x;
    game.player.y = y;
    game.player.dir = dir;
    game.player.wantedDir = wantedDir;
  }
  void frames(int count, std::string_view key = "") {
    // Only the first frame gets the key; the later ones see none, so a turn made then comes from
    // the remembered wantedDir.
    for (int i = 0; i < count; ++i) finishNow(movePlayer(tm.machine, game, i == 0 ? key : ""));
  }
  bool test(Direction dir, PelletAhead pellet = PelletAhead::kLeave) {
    // Asks about a direction without moving the player, and by default leaves a pellet ahead
    // uneaten.
    return finishNow(testPlayerMove(tm.machine, game, game.player.x, game.player.y, dir, pellet));
  }

  TestMachine tm;
  Game game;
};

struct ProbeCase {
  Direction dir;
  int dx;  // the pixel set, from the centre
  int dy;
  bool blocks;
};

// The three probes across the ahead pixel block; pixels just beside them are never looked at.
const ProbeCase kProbeCases[] = {
    {kUp, 0, -5, true},    {kUp, -4, -5, true},   {kUp, 4, -5, true},    {kUp, 5, -5, false},
    {kUp, 0, -6, false},   {kUp, 0, -4, false},   {kDown, 0, 5, true},   {kDown, -4, 5, true},
    {kDown, 4, 5, true},   {kDown, -5, 5, false}, {kDown, 0, 6, false},  {kLeft, -5, 0, true},
    {kLeft, -5, -4, true}, {kLeft, -5, 4, true},  {kLeft, -5, 5, false}, {kLeft, -6, 0, false},
    {kRight, 5, 0, true},  {kRight, 5, -4, true}, {kRight, 5, 4, true},  {kRight, 5, -5, false},
    {kRight, 4, 0, false},
};

TEST_F(PlayerMovement, ProbesReadOnlyTheThreePixelsAcrossTheAheadPixel) {
  for (const ProbeCase& probe : kProbeCases) {
    // Carving the room again wipes the pixel set by the previous case.
    carve(80, 80, 120, 120);
    place(100, 100, kNone);
    // This colour is not the wall's, yet it blocks when a probe meets it.
    screen().plot(100 + probe.dx, 100 + probe.dy, colour::kMarkerInnerRing);
    EXPECT_EQ(test(probe.dir), !probe.blocks)
        << "dir " << probe.dir << " pixel (" << probe.dx << ", " << probe.dy << ")";
  }
}

TEST_F(PlayerMovement, NoDirectionNeverMoves) {
  carve(80, 80, 120, 120);
  place(100, 100, kNone);
  EXPECT_FALSE(test(kNone));
}

TEST_F(PlayerMovement, StopsAgainstAWallAndIsDrawnOnlyWhenItAdvances) {
  // Floor ends at x = 89. From 81 the player advances four times, to 85, and the other six frames
  // neither move nor draw it.
  carve(11, 46, 89, 54);
  place(81, 50, kRight);
  frames(10);
  EXPECT_EQ(game.player.x, 85);  // the probe 5 ahead now meets the wall at x = 90
  EXPECT_EQ(game.player.y, 50);
  EXPECT_EQ(game.player.mouthPhase, 5);  // four drawings from 1
}

TEST_F(PlayerMovement, PelletAheadIsEatenOnceEvenWithASideProbeBlocked) {
  carve(46, 11, 54, 89);
  // Both the turn test and the advance look at the pellet 5 pixels above, but only the advance
  // eats it, so the count drops by one. The pellet in the middle also lets the player pass in
  // spite of the wall pixel at the side probe.
  place(50, 55, kLeft, kUp);  // left is wall: the turn test sees the pellet too
  screen().plot(50, 50, colour::kPellet);
  screen().plot(54, 50, colour::kWallOutline);
  game.state.pelletsLeft = 10;
  frames(1);
  EXPECT_EQ(game.player.dir, kUp);
  EXPECT_EQ(game.player.y, 54);
  EXPECT_EQ(game.state.pelletsLeft, 9);  // the turn test eats nothing
  EXPECT_EQ(game.state.score, 50.0f);
  EXPECT_EQ(screen().readPixel(50, 50), colour::kFloor);  // under the image's margin
}

TEST_F(PlayerMovement, PowerPelletAheadIsEatenOnTheAdvanceOnly) {
  carve(80, 80, 120, 120);
  place(100, 100, kNone);
  screen().plot(100, 95, colour::kPowerPellet);
  game.state.powerPelletsLeft = 4;
  // The first call only asks, so the pellet must still be there for the second, which eats it.
  EXPECT_TRUE(test(kUp));
  EXPECT_EQ(game.state.powerPelletsLeft, 4);
  EXPECT_TRUE(test(kUp, PelletAhead::kEat));
  EXPECT_EQ(game.state.powerPelletsLeft, 3);
  EXPECT_TRUE(game.state.powerMode);
}

// A vertical corridor leaves the horizontal one upward at x = 66..74.
class Junction : public PlayerMovement {
 protected:
  void SetUp() override {
    PlayerMovement::SetUp();
    carve(21, 46, 119, 54);
    // The branch has its middle at x = 70. The upward probes at x - 4, x and x + 4 are all on
    // floor only there: at 71 the last one meets the wall at 75.
    carve(66, 11, 74, 45);
  }
};

TEST_F(Junction, TurnWaitsForTheFirstFrameAllThreeProbesAreFree) {
  place(40, 50, kRight);
  frames(1, arrow(scan::kUp));
  ASSERT_EQ(game.player.wantedDir, kUp);
  ASSERT_EQ(game.player.dir, kRight);
  // From 41 the player needs 29 more frames to reach 70 and one to turn; the limit of 40 ends the
  // loop if it never does.
  for (int frame = 0; frame < 40 && game.player.dir == kRight; ++frame) {
    ASSERT_LE(game.player.x, 70);
    frames(1);
  }
  EXPECT_EQ(game.player.dir, kUp);
  EXPECT_EQ(game.player.x, 70);
  EXPECT_EQ(game.player.y, 49);
}

TEST_F(Junction, ArrowTakesEffectFromTheNextFrame) {
  place(70, 50, kRight);
  frames(1, arrow(scan::kUp));
  EXPECT_EQ(game.player.x, 71);  // moved on before the key was looked at
  frames(1);
  EXPECT_EQ(game.player.dir, kRight);  // the opening is behind it now
  EXPECT_EQ(game.player.wantedDir, kUp);
}

// The way back is open anywhere in a corridor, so a reversal does not wait for a junction: 43, 44,
// then 43 again.
TEST_F(Junction, ReversesAtOnceInTheMiddleOfACorridor) {
  place(43, 50, kRight);
  frames(1, arrow(scan::kLeft));
  EXPECT_EQ(game.player.x, 44);
  frames(1);
  EXPECT_EQ(game.player.dir, kLeft);
  EXPECT_EQ(game.player.x, 43);
}

TEST_F(Junction, OnlyExtendedKeysSteerAndEscEndsTheLevelAfterTheMove) {
  place(40, 50, kRight, kRight);
  // These letters have the same codes as the arrow keys' scan codes, so only the extended prefix
  // tells them apart.
  for (const char* ordinary : {"H", "P", "K", "M"}) frames(1, ordinary);
  EXPECT_EQ(game.player.wantedDir, kRight);
  EXPECT_FALSE(game.state.levelDone);
  frames(1, std::string(1, static_cast<char>(key::kEsc)));
  EXPECT_TRUE(game.state.levelDone);
  // Five frames from 40: the one that read Esc moved the player as well.
  EXPECT_EQ(game.player.x, 45);
}

// Row 105 open from x = 1 to 199, closed by wall at x = 0 and x = 200.
class Tunnel : public PlayerMovement {
 protected:
  void SetUp() override {
    PlayerMovement::SetUp();
    carve(1, 101, 199, 109);
  }
};

// The jump comes before the step of the same frame: from 5 the player is carried to 195 and steps
// left to 194; from 195 it goes to 5 and steps to 6. The square erased is the 9 x 9 one around the
// old centre, x 1 to 9 or 191 to 199.
TEST_F(Tunnel, EndCellCarriesThePlayerToTheOtherEndBeforeItsTestsAndIsErased) {
  struct Case {
    int fromX;
    Direction dir;
    int toX;
    int erasedLeft;
  };
  for (const Case& c : {Case{5, kLeft, 194, 1}, Case{195, kRight, 6, 191}}) {
    drawPlayer(tm.machine, game, c.fromX, 105);  // as the player stands there
    place(c.fromX, 105, c.dir);
    frames(1);
    EXPECT_EQ(game.player.x, c.toX);
    EXPECT_EQ(screen().readPixel(c.toX, 105), colour::kPlayer);
    for (int y = 101; y <= 109; ++y) {
      for (int x = c.erasedLeft; x <= c.erasedLeft + 8; ++x) {
        ASSERT_EQ(screen().readPixel(x, y), colour::kFloor) << x << ", " << y;
      }
    }
  }
}

TEST_F(Tunnel, OnlyTheTunnelRowWraps) {
  // One row off the tunnel's, the same x is no end cell, and the wall at x = 0 stops the player.
  place(5, 104, kLeft);
  frames(1);
  EXPECT_EQ(game.player.x, 5);
}

TEST_F(PlayerMovement, MouthShutsOnEveryFifthDrawingOtherwiseFacesTheDirection) {
  carve(80, 80, 120, 120);
  game.player.dir = kLeft;
  // The phase moves on before the image is chosen, so from 1 the drawings use 2, 3, 4 and 5, and
  // the fifth wraps to 1 and is shut. The pixel read, 3 left of the centre, lies in the open mouth
  // of a player facing left.
  const int mouthPixel[] = {colour::kFloor, colour::kFloor, colour::kFloor, colour::kFloor,
                            colour::kPlayer};  // phases 2, 3, 4, 5, 1
  for (const int expected : mouthPixel) {
    drawPlayer(tm.machine, game, 100, 100);
    EXPECT_EQ(screen().readPixel(97, 100), expected) << "phase " << game.player.mouthPhase;
  }
  // Without a direction the closed image is drawn, even in a phase that would show an open mouth.
  game.player.dir = kNone;
  drawPlayer(tm.machine, game, 100, 100);
  EXPECT_EQ(screen().readPixel(97, 100), colour::kPlayer);
}

TEST_F(PlayerMovement, DrawingCoversTheNineByNineSquareAroundTheCentre) {
  carve(80, 80, 120, 120);
  // The first two pixels are opposite corners of the square, which the image's margin overwrites
  // with floor; the third is one column outside it and must survive.
  for (const auto& [x, y] : {std::pair{96, 96}, std::pair{104, 104}, std::pair{105, 100}}) {
    screen().plot(x, y, colour::kPellet);
  }
  drawPlayer(tm.machine, game, 100, 100);
  EXPECT_EQ(screen().readPixel(96, 96), colour::kFloor);
  EXPECT_EQ(screen().readPixel(104, 104), colour::kFloor);
  EXPECT_EQ(screen().readPixel(105, 100), colour::kPellet);
}

}  // namespace
}  // namespace crunchlet
