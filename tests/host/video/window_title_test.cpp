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

// Over the picture, for full screen: the same notice and pause, and only those.
TEST(WindowTitleTest, TheOverlayIsTheNoticeElseThePause) {
  WindowTitle title;
  EXPECT_EQ(title.overlayChanged(0, false), std::nullopt) << "nothing to begin with";
  title.setAnimationTitle("Crunchlet - recording a.gif");
  EXPECT_EQ(title.overlayChanged(0, false), std::nullopt) << "a recording covers nothing";
  EXPECT_EQ(title.overlayChanged(0, true), "paused");
  title.notify("sound off", 10, 50);
  EXPECT_EQ(title.overlayChanged(10, true), "sound off");
  EXPECT_EQ(title.nextChange(10), 60) << "as long as it was told to last";
  EXPECT_EQ(title.overlayChanged(59, true), std::nullopt);
  EXPECT_EQ(title.overlayChanged(60, true), "paused");
  EXPECT_EQ(title.overlayChanged(70, false), "");
}

// A replay says where it stands after the name, and with the pause, over the picture too; the
// notices and a recording's title outrank it.
TEST(WindowTitleTest, AReplaySaysWhereItStands) {
  WindowTitle title;
  title.setPlace("read 12 of 800");
  EXPECT_EQ(title.changed(0, false), "Crunchlet - read 12 of 800");
  EXPECT_EQ(title.overlayChanged(0, false), std::nullopt) << "nothing over the picture in play";
  EXPECT_EQ(title.changed(0, true), "Crunchlet - paused, read 12 of 800");
  EXPECT_EQ(title.overlayChanged(0, true), "paused, read 12 of 800");
  title.notify("saved crunchlet-0001.keys", 0);
  EXPECT_EQ(title.changed(0, true), "Crunchlet - saved crunchlet-0001.keys");
  title.setAnimationTitle("Crunchlet - recording a.gif");
  EXPECT_EQ(title.changed(kNoticeTime, false), "Crunchlet - recording a.gif");
  title.setPlace("");
  title.setAnimationTitle(kWindowTitle);
  EXPECT_EQ(title.changed(kNoticeTime, false), "Crunchlet");
}

}  // namespace
}  // namespace crunchlet
