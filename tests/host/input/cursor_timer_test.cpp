// The cursor: shown while the mouse moves over the window, hidden once it rests or in full
// screen.
#include "host/input/cursor_timer.h"

#include <gtest/gtest.h>

namespace crunchlet {
namespace {

TEST(CursorTimerTest, HidesOnceTheMouseRestsAndComesBackWhenItMoves) {
  CursorTimer cursor(0);
  EXPECT_EQ(cursor.changed(kCursorTime - 1, false), std::nullopt) << "shown from the start";
  EXPECT_EQ(cursor.nextChange(), kCursorTime);
  EXPECT_EQ(cursor.changed(kCursorTime, false), false);
  EXPECT_EQ(cursor.nextChange(), std::nullopt);
  cursor.mouseMoved(3 * kCursorTime);
  EXPECT_EQ(cursor.changed(3 * kCursorTime, false), true);
  EXPECT_EQ(cursor.nextChange(), 4 * kCursorTime);
}

TEST(CursorTimerTest, FullScreenHidesEvenAMovingMouse) {
  CursorTimer cursor(0);
  EXPECT_EQ(cursor.changed(1, true), false);
  cursor.mouseMoved(2);
  EXPECT_EQ(cursor.changed(2, true), std::nullopt);
  EXPECT_EQ(cursor.changed(2, false), true) << "back in the window";
}

}  // namespace
}  // namespace crunchlet
