// The pause by key and by inactivity, the run's clock with them, and the keys lost meanwhile.
#include "host/clock/pause_state.h"

#include <gtest/gtest.h>

namespace crunchlet {
namespace {

class PauseStateTest : public testing::Test {
 protected:
  RunClock clock;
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

}  // namespace
}  // namespace crunchlet
