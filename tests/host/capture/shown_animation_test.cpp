/*
 * Starts and stops a recording with the same toggle call, and checks the window title it returns,
 * the file name it picks and the frames it writes. Only what is shown between the two toggles
 * belongs to the file.
 */
#include "host/capture/shown_animation.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/readers/gif_reader.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

constexpr Nanos kSecond = 1'000'000'000;

TEST(ShownAnimation, EachStartTakesTheNextFreeNumberAndTheTitleSaysSo) {
  test_support::TemporaryDirectory directory;
  // Takes number 1 beforehand, so the recording has to move on to 0002.
  std::ofstream(directory.file("crunchlet-0001.gif")) << "an older one";
  ShownAnimation animation(directory.path());
  Picture picture;
  EXPECT_EQ(animation.toggle(picture, 0),
            "Crunchlet - recording crunchlet-0002.gif (Ctrl+F12 stops)");
  EXPECT_TRUE(animation.recording());
  picture.pixels[0] = 7;
  animation.shown(picture, kSecond);
  EXPECT_EQ(animation.toggle(picture, 2 * kSecond), "Crunchlet");
  EXPECT_FALSE(animation.recording());

  const test_support::GifContents gif = test_support::readGif(directory.file("crunchlet-0002.gif"));
  ASSERT_EQ(gif.frames.size(), 2u);
  // From the start at 0 to the stop at 2 s.
  EXPECT_EQ(gif.totalDelay(), 200);
  EXPECT_EQ(gif.frames[1].canvas[0], 7);
  animation.shown(picture, 3 * kSecond);  // after the stop: nothing more is written
  animation.stop(3 * kSecond);
}

}  // namespace
}  // namespace crunchlet
