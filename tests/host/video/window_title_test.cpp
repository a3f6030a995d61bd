// What the window's title says: a notice first, then the pause, then the animation.
#include "host/video/window_title.h"

#include <gtest/gtest.h>

namespace crunchlet {
namespace {

TEST(WindowTitleTest, ANoticeOutranksThePauseWhichOutranksTheAnimation) {
  WindowTitle title;
  EXPECT_EQ(title.changed(0, false), "Crunchlet");
  // changed() answers only when the title differs from the one it last gave, so each call here
  // sets up the next.
  EXPECT_EQ(title.changed(0, false), std::nullopt) << "said already";
  title.setAnimationTitle("Crunchlet - recording a.gif");
  EXPECT_EQ(title.changed(0, false), "Crunchlet - recording a.gif");
  EXPECT_EQ(title.changed(0, true), "Crunchlet - paused");
  title.notify("shot.png", 100);
  EXPECT_EQ(title.changed(100, true), "Crunchlet - shot.png");
  EXPECT_EQ(title.nextChange(100), 100 + kNoticeTime);
  // A notice given at 100 holds through 100 + kNoticeTime - 1 and is gone at 100 + kNoticeTime;
  // after that no timed change is left.
  EXPECT_EQ(title.changed(100 + kNoticeTime - 1, true), std::nullopt);
  EXPECT_EQ(title.changed(100 + kNoticeTime, true), "Crunchlet - paused");
  EXPECT_EQ(title.nextChange(100 + kNoticeTime), std::nullopt);
}

}  // namespace
}  // namespace crunchlet
