#include "host/capture/gif_capture.h"

#include <gtest/gtest.h>

#include "support/hosts/test_host.h"
#include "support/readers/gif_reader.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

constexpr Nanos kPicture = kNanosPerSecond / GifCapture::kPicturesPerSecond;

// A change is seen at the first picture time after it, whether the clock reaches that time
// in one step or jumps past several picture times at once: a jump only ever skips pictures
// of an unchanged screen.
TEST(GifCapture, AChangeShowsFromThePictureTimeAfterItHoweverFarTheClockJumps) {
  for (const Nanos jump : {Nanos{10'000}, 7 * kPicture + 5}) {
    SCOPED_TRACE(jump);
    test_support::TemporaryDirectory directory;
    test_support::TestMachine test;
    {
      GifCapture capture(directory.file("run.gif"), 1, ReadRange{1, 0});
      capture.beforeKeyboardRead(test.machine, 1, 0);
      test.screen().plot(0, 0, 9);  // drawn at 10 ms, seen at the picture of 16.7 ms
      Nanos now = 10'000'000;
      capture.clockReached(test.machine, now);
      while (now < 300'000'000) {
        now += jump;
        capture.clockReached(test.machine, now);
      }
      capture.finish(test.machine, 300'000'000);
    }
    const test_support::GifContents gif = test_support::readGif(directory.file("run.gif"));
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.frames[0].delay, 2);  // 16.7 ms, to the hundredth
    EXPECT_EQ(gif.frames[1].canvas[0], 9);
    EXPECT_EQ(gif.totalDelay(), 30);
  }
}

}  // namespace
}  // namespace crunchlet
