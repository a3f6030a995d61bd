/*
 * Checks what eating does to the counters, the screen and the queued tones. Most tests call an
 * eating function directly, with no frame loop around it, then read game.state, single pixels and
 * the tone frequencies. State carries over between calls in a test, which is how a renewed timer
 * or the alternation of the pens shows. The last test leaves the fixture and runs the sweep alone,
 * on a host that presses keys while the clock is read.
 */
#include "actors/eating.h"

#include <gtest/gtest.h>

#include <vector>

#include "actor_fixture.h"
#include "machine/drawing.h"
#include "palette/colours.h"

namespace crunchlet {
namespace {

using test_support::ActorFixture;

using Eating = ActorFixture;

// A sum above the limit is cut to it: 999'980 + 50 gives 1'000'000, not 1'000'030, while 999'950 +
// 50 lands on it exactly. The floats can be compared exactly because whole numbers of this size
// have exact float values.
TEST(Score, CappedAtOneMillionAfterEveryAddition) {
  struct Case {
    float before;
    float points;
    float after;
  };
  const std::vector<Case> cases = {
      {999'980.0f, 50.0f, 1'000'000.0f}, {1'000'000.0f, 50.0f, 1'000'000.0f},
      {999'950.0f, 50.0f, 1'000'000.0f}, {998'500.0f, 2000.0f, 1'000'000.0f},
      {1'200.0f, 100.0f, 1'300.0f},
  };
  for (const Case& c : cases) {
    GameState state;
    state.score = c.before;
    addScore(state, c.points);
    EXPECT_EQ(state.score, c.after) << c.before << " + " << c.points;
  }
}

TEST_F(Eating, PelletScoresCountsAndSoundsHigherInPowerMode) {
  game.state.pelletsLeft = 175;
  game.state.powerPelletsLeft = 4;
  game.state.score = 999'980.0f;
  finishNow(eatPellet(machine, game));
  game.state.powerMode = true;
  finishNow(eatPellet(machine, game));
  EXPECT_EQ(game.state.pelletsLeft, 173);
  EXPECT_EQ(game.state.powerPelletsLeft, 4);
  EXPECT_EQ(game.state.score, 1'000'000.0f);
  EXPECT_EQ(toneFrequencies(), (std::vector<int>{900, 1500}));
}

TEST_F(Eating, PowerPelletErasesTheBoxAheadByDirection) {
  struct Case {
    Direction dir;
    int left, top, right, bottom;  // the black box relative to the player
  };
  // The boxes of the four real directions are 7 x 7 pixels: for kUp at (100, 100), x 97 to 103 and
  // y 90 to 96. The kNone box has its left edge beyond its right one, so no pixel counts as
  // inside.
  const std::vector<Case> cases = {
      {kUp, -3, -10, 3, -4},  {kDown, -3, 4, 3, 10}, {kLeft, -10, -4, -4, 2},
      {kRight, 4, -4, 10, 2}, {kNone, 1, 1, 0, 0},  // nothing erased
  };
  const int x = 100;
  const int y = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    // Repainting closes the hole left by the previous case. The painted margin of 12 goes two
    // pixels past the farthest box edge, 10, so erasing too much would show.
    for (int py = y - 12; py <= y + 12; ++py) {
      for (int px = x - 12; px <= x + 12; ++px) screen.plot(px, py, colour::kPowerPellet);
    }
    finishNow(eatPowerPellet(machine, game, x, y, c.dir));
    for (int py = y - 12; py <= y + 12; ++py) {
      for (int px = x - 12; px <= x + 12; ++px) {
        const bool inBox =
            px >= x + c.left && px <= x + c.right && py >= y + c.top && py <= y + c.bottom;
        ASSERT_EQ(screen.readPixel(px, py), inBox ? colour::kFloor : colour::kPowerPellet)
            << px - x << "," << py - y;
      }
    }
  }
}

TEST_F(Eating, PowerPelletStartsOrRenewsPowerMode) {
  game.state.powerPelletsLeft = 4;
  game.state.pelletsLeft = 175;
  finishNow(eatPowerPellet(machine, game, 100, 100, kUp));
  EXPECT_TRUE(game.state.powerMode);
  EXPECT_EQ(game.state.powerTimer, 400);
  // A nearly spent timer goes back to 400, not up to 417.
  game.state.powerTimer = 17;
  finishNow(eatPowerPellet(machine, game, 100, 100, kUp));
  EXPECT_TRUE(game.state.powerMode);
  EXPECT_EQ(game.state.powerTimer, 400);
  EXPECT_EQ(game.state.powerPelletsLeft, 2);
  EXPECT_EQ(game.state.pelletsLeft, 175);
  EXPECT_EQ(game.state.score, 200.0f);
  EXPECT_EQ(toneFrequencies(), (std::vector<int>{1200, 1200}));
}

struct CatchingGhosts : ActorFixture {
  void expectGatesClosed() {
    for (int x = 90; x <= 110; ++x) {
      ASSERT_EQ(screen.readPixel(x, 30), colour::kWallOutline) << x;
      ASSERT_EQ(screen.readPixel(x, 170), colour::kWallOutline) << x;
    }
  }
};

TEST_F(CatchingGhosts, CaughtGhostsGoToThePensInTurnWhicheverGhostItIs) {
  game.state.powerMode = true;
  Ghost& first = putGhost(0, 60, 100, kRight, true);
  Ghost& second = putGhost(1, 140, 100, kLeft, false);

  finishNow(eatGhost(machine, game, first));
  EXPECT_EQ(first.x, 105);
  EXPECT_EQ(first.y, 25);
  EXPECT_EQ(screen.readPixel(60, 100), 0);  // erased where it was caught
  EXPECT_EQ(screen.readPixel(105, 25), colour::kGhostBody);
  expectGatesClosed();
  EXPECT_TRUE(game.state.gatesClosed);

  // Both gates are drawn at every catch, whichever pen it uses and closed or not.
  drawLine(screen, 90, 30, 110, 30, colour::kFloor, LineKind::kLine);
  // With both rows wiped, the next gate check passes only if the second catch draws them again.
  drawLine(screen, 90, 170, 110, 170, colour::kFloor, LineKind::kLine);
  finishNow(eatGhost(machine, game, second));
  EXPECT_EQ(second.x, 95);
  EXPECT_EQ(second.y, 175);
  expectGatesClosed();
  EXPECT_TRUE(game.state.gatesClosed);

  // The third catch uses the upper pen again, though this ghost went to the lower one before. The
  // first ghost already stands there, so only the pixel left behind is checked.
  finishNow(eatGhost(machine, game, second));
  EXPECT_EQ(second.x, 105);
  EXPECT_EQ(second.y, 25);
  EXPECT_EQ(screen.readPixel(95, 175), 0);

  EXPECT_EQ(game.state.score, 6000.0f);
  EXPECT_EQ(first.dir, kRight);
  EXPECT_TRUE(first.seeking);
  EXPECT_EQ(second.dir, kLeft);
  EXPECT_FALSE(second.seeking);
}

TEST_F(CatchingGhosts, CatchPlaysTheRisingSweep) {
  Ghost& ghost = putGhost(0, 60, 100, kNone, false);
  finishNow(eatGhost(machine, game, ghost));
  std::vector<int> sweep;
  for (int frequency = 900; frequency <= 1200; frequency += 2) sweep.push_back(frequency);
  EXPECT_EQ(toneFrequencies(), sweep);
}

// Keys arrive at chosen looks at the clock, which the sweep makes while it waits for room.
struct KeysDuringTheSweep : test_support::TestHost {
  std::vector<long> pressAt;
  Nanos observeClock() override {
    const Nanos looked = TestHost::observeClock();
    for (long at : pressAt) {
      if (observations == at) machine->keyboard().push(Keystroke::ofExtended(scan::kLeft));
    }
    return looked;
  }
};

TEST(RisingSweep, KeysPressedDuringItAreLost) {
  KeysDuringTheSweep host;
  Machine machine{host};
  // The pointer must be set before the sweep runs, since a matching look pushes its key through
  // it.
  host.machine = &machine;
  host.pressAt = {1, 50, 5'000, 20'000};
  finishNow(risingSweep(machine));
  // The last chosen look must have come during the sweep; otherwise the empty read below could
  // just mean that no key was pressed.
  ASSERT_GT(host.observations, host.pressAt.back());
  EXPECT_EQ(finishNow(machine.pollKey()), "");
}

}  // namespace
}  // namespace crunchlet
