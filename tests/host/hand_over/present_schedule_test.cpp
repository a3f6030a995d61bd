// The window's presents: when they are due, which picture they show, and when the game is
// asked for the next.
#include "host/hand_over/present_schedule.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace crunchlet {
namespace {

constexpr Nanos kPeriod = 16'000'000;
constexpr DisplayPace kClockPaced{kPeriod, false};
constexpr DisplayPace kRefreshPaced{kPeriod, true};

class PresentScheduleTest : public testing::Test {
 protected:
  Picture pictureNumber(std::uint8_t n) {
    Picture picture;
    picture.pixels[0] = n;
    return picture;
  }
  // The game hands over a picture, which wakes the window.
  void publish(std::uint8_t n) {
    exchange.publish(pictureNumber(n));
    schedule.pictureOffered();
  }

  PictureExchange exchange{[] {}};
  PresentSchedule schedule{exchange};
};

TEST_F(PresentScheduleTest, ShowsANewPictureOnceAndStopsLookingWhenNoneIsNewer) {
  EXPECT_EQ(schedule.nextPresent(), std::nullopt) << "nothing to show yet";
  publish(1);
  ASSERT_EQ(schedule.nextPresent(), 0);
  const Picture* due = schedule.due(0);
  ASSERT_NE(due, nullptr);
  EXPECT_EQ(*due, pictureNumber(1));
  schedule.presented(0, 1'000'000, kClockPaced, 0);
  // It looks again at the next present by itself, finds nothing newer, and waits to be woken.
  EXPECT_EQ(schedule.nextPresent(), kPeriod);
  EXPECT_EQ(schedule.due(kPeriod - 1), nullptr) << "too early";
  EXPECT_EQ(schedule.due(kPeriod), nullptr);
  EXPECT_EQ(schedule.nextPresent(), std::nullopt);
  publish(2);
  ASSERT_NE(schedule.due(kPeriod + 1), nullptr);
  EXPECT_EQ(schedule.shown(), pictureNumber(2));
}

TEST_F(PresentScheduleTest, ARedrawShowsThePictureShownBefore) {
  publish(1);
  schedule.due(0);
  schedule.presented(0, 0, kClockPaced, 0);
  schedule.due(kPeriod);  // none newer
  schedule.redrawNeeded();
  const Picture* due = schedule.due(kPeriod);
  ASSERT_NE(due, nullptr);
  EXPECT_EQ(*due, pictureNumber(1));
  EXPECT_EQ(schedule.nextPresent(), std::nullopt) << "drawn once, not again";
}

// A picture that answers a key is shown as soon as it comes, whatever the grid says, and the
// grid goes on from it; the next ordinary picture waits for the grid again.
TEST_F(PresentScheduleTest, AnAnswerIsShownAtOnceAndTheGridStartsFromIt) {
  publish(1);
  schedule.due(0);
  schedule.presented(0, 1'000'000, kClockPaced, 0);
  constexpr Nanos kAnswered = 5'000'000;
  exchange.publish(pictureNumber(2), true);
  schedule.pictureOffered();
  ASSERT_LE(schedule.nextPresent(), kAnswered);
  const Picture* due = schedule.due(kAnswered);
  ASSERT_NE(due, nullptr);
  EXPECT_EQ(*due, pictureNumber(2));
  schedule.presented(kAnswered, kAnswered + 1'000'000, kClockPaced, 0);
  EXPECT_EQ(schedule.nextPresent(), kAnswered + kPeriod);
  publish(3);
  EXPECT_EQ(schedule.nextPresent(), kAnswered + kPeriod);
  EXPECT_EQ(schedule.due(kPeriod), nullptr) << "the old grid point is gone";
  EXPECT_NE(schedule.due(kAnswered + kPeriod), nullptr);
}

struct PaceCase {
  const char* name;
  DisplayPace pace;
  Nanos started;  // the present after the first, due at kPeriod
  Nanos ended;
  Nanos expectedNext;
};

class PresentSchedulePaceTest : public PresentScheduleTest,
                                public testing::WithParamInterface<PaceCase> {};

TEST_P(PresentSchedulePaceTest, KeepsToTheRefreshAndAsksForTheNextPictureAheadOfIt) {
  const PaceCase& c = GetParam();
  publish(1);
  schedule.due(0);
  schedule.presented(0, 0, c.pace, 0);
  publish(2);
  ASSERT_NE(schedule.due(c.started), nullptr);
  const Nanos runNow = 5 * kNanosPerSecond;  // the run's clock, behind by a pause
  schedule.presented(c.started, c.ended, c.pace, runNow);
  EXPECT_EQ(schedule.nextPresent(), c.expectedNext);
  const Nanos askedFrom = runNow + c.expectedNext - kPictureLead - c.ended;
  EXPECT_FALSE(exchange.asked(askedFrom - 1));
  EXPECT_TRUE(exchange.asked(askedFrom));
}

INSTANTIATE_TEST_SUITE_P(
    Paces, PresentSchedulePaceTest,
    testing::Values(
        // On time or a little late, the clock's grid holds.
        PaceCase{"OnTime", kClockPaced, kPeriod, kPeriod + 2'000'000, 2 * kPeriod},
        PaceCase{"LateWithinAPeriod", kClockPaced, 2 * kPeriod - 1, 2 * kPeriod, 2 * kPeriod},
        // A present a whole period late starts the grid again from itself.
        PaceCase{"LateByAPeriod", kClockPaced, 2 * kPeriod, 2 * kPeriod + 1, 3 * kPeriod},
        // Where showing waits for the refresh, the next is half a period after it returned.
        PaceCase{"WaitsForRefresh", kRefreshPaced, kPeriod, kPeriod + 9'000'000,
                 kPeriod + 9'000'000 + kPeriod / 2}),
    test_support::byName);

}  // namespace
}  // namespace crunchlet
