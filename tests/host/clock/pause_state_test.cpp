// The pause by key and by inactivity, the run's clock with them, and the keys lost meanwhile.
#include "host/clock/pause_state.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/hosts/manual_time.h"

namespace crunchlet {
namespace {

class PauseStateTest : public testing::Test {
 protected:
  const std::shared_ptr<test_support::ManualTime> time =
      std::make_shared<test_support::ManualTime>();
  RunClock clock{time};
  PauseState pause{clock};
};

TEST_F(PauseStateTest, ThePauseKeyStopsAndStartsTheClock) {
  EXPECT_TRUE(pause.letsKeyThrough());
  EXPECT_EQ(pause.pressPauseKey(), PauseChange::kPaused);
  EXPECT_TRUE(pause.paused());
  EXPECT_TRUE(clock.paused());
  EXPECT_EQ(pause.pressPauseKey(), PauseChange::kResumed);
  EXPECT_FALSE(clock.paused());
}

TEST_F(PauseStateTest, TheRunStaysPausedUntilBothCausesAreOver) {
  EXPECT_EQ(pause.setInactive(true), PauseChange::kPaused);
  EXPECT_EQ(pause.setInactive(true), PauseChange::kNone);
  // The pause key ends a pause whatever began it...
  EXPECT_EQ(pause.pressPauseKey(), PauseChange::kResumed);
  EXPECT_FALSE(clock.paused());
  // ...and coming back to the window does not end one the key began.
  EXPECT_EQ(pause.pressPauseKey(), PauseChange::kPaused);
  EXPECT_EQ(pause.setInactive(true), PauseChange::kNone);
  EXPECT_EQ(pause.setInactive(false), PauseChange::kNone);
  EXPECT_TRUE(clock.paused());
}

TEST_F(PauseStateTest, AKeyPressedWhilePausedIsLostAndReportedAtTheResume) {
  pause.pressPauseKey();
  EXPECT_FALSE(pause.letsKeyThrough());
  EXPECT_EQ(pause.pressPauseKey(), PauseChange::kResumedAfterKeys);
  pause.pressPauseKey();
  EXPECT_EQ(pause.pressPauseKey(), PauseChange::kResumed) << "the keys were told of once";
}

// A rewind stops the clock as a pause does, but it is no pause of the player's: the title says
// nothing of one, the keys pressed meanwhile are lost without being told of, and the clock
// goes on only once neither holds it.
TEST_F(PauseStateTest, TheTimelineHoldsTheClockWithoutPausing) {
  pause.holdForTimeline(true);
  EXPECT_TRUE(clock.paused());
  EXPECT_FALSE(pause.paused());
  EXPECT_FALSE(pause.letsKeyThrough());
  EXPECT_EQ(pause.pressPauseKey(), PauseChange::kPaused);
  EXPECT_EQ(pause.pressPauseKey(), PauseChange::kResumed) << "no key was lost to the pause";
  EXPECT_TRUE(clock.paused()) << "still held";
  pause.holdForTimeline(false);
  EXPECT_FALSE(clock.paused());
  EXPECT_TRUE(pause.letsKeyThrough());

  EXPECT_EQ(pause.pressPauseKey(), PauseChange::kPaused);
  pause.holdForTimeline(true);
  pause.holdForTimeline(false);
  EXPECT_TRUE(clock.paused()) << "the player's pause goes on";
}

// Put back or on, the clock reads on from the game's time there, running or standing still.
TEST_F(PauseStateTest, AClockSetToATimeReadsOnFromIt) {
  time->sleepUntil(5'000);
  clock.jumpTo(1'000);
  EXPECT_EQ(clock.now(), 1'000);
  time->sleepUntil(5'500);
  EXPECT_EQ(clock.now(), 1'500);
  pause.pressPauseKey();
  clock.jumpTo(9'000);
  time->sleepUntil(7'000);
  EXPECT_EQ(clock.now(), 9'000) << "paused";
  pause.pressPauseKey();
  time->sleepUntil(7'250);
  EXPECT_EQ(clock.now(), 9'250);
}

}  // namespace
}  // namespace crunchlet
