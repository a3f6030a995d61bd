/*
 * Writes animations into a temporary folder, reads them back and checks their frames, colours and
 * delays. Pictures go to show with the time they appear, in nanoseconds, and finish gives the time
 * the last one ends; the delays read back are in hundredths of a second. Each animation lives in
 * an inner block, so it is finished and destroyed before its file is read.
 */
#include "host/capture/gif_animation.h"

#include <gtest/gtest.h>

#include "host/video/shown_component.h"
#include "support/readers/gif_reader.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::GifContents;
using test_support::readGif;

constexpr Nanos kMillisecond = 1'000'000;

// A screen with its palette, black at first. Tests copy one and change the copy, so the earlier
// picture stays as it was for the comparison.
struct Picture {
  Pixels pixels{};
  Palette palette = defaultPalette();
};

// Both corners are included: 100, 50 to 108, 58 covers 9 by 9 pixels.
void fill(Picture& picture, int left, int top, int right, int bottom, std::uint8_t colour) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) picture.pixels[y * kScreenWidth + x] = colour;
  }
}

std::vector<std::uint8_t> indicesOf(const Picture& picture) {
  return {picture.pixels.begin(), picture.pixels.end()};
}

// Passes each component through shownComponent, so that a palette can be compared with the three
// bytes a colour that the reader returns.
std::vector<std::array<std::uint8_t, 3>> coloursOf(const Palette& palette) {
  std::vector<std::array<std::uint8_t, 3>> colours;
  for (const Rgb6& entry : palette) {
    colours.push_back(
        {shownComponent(entry.red), shownComponent(entry.green), shownComponent(entry.blue)});
  }
  return colours;
}

class GifAnimationTest : public ::testing::Test {
 protected:
  std::string path() const { return directory.file("run.gif"); }
  // Belongs to the fixture, so the file is still there after the animation in the inner block is
  // gone.
  test_support::TemporaryDirectory directory;
};

TEST_F(GifAnimationTest, FramesHoldTheChangedRectangleAndOwnColoursOnlyWhereThePaletteChanged) {
  Picture first;
  fill(first, 10, 20, 30, 40, 7);
  Picture moved = first;
  fill(moved, 100, 50, 108, 58, 250);
  Picture recoloured = moved;
  recoloured.palette[250] = {63, 0, 0};
  {
    GifAnimation animation(path(), 1);
    animation.show(first.pixels, first.palette, 0);
    animation.show(moved.pixels, moved.palette, 100 * kMillisecond);
    animation.show(moved.pixels, moved.palette, 150 * kMillisecond);  // no change: no frame
    animation.show(recoloured.pixels, recoloured.palette, 200 * kMillisecond);
    EXPECT_FALSE(std::filesystem::exists(path()));  // not in place before it is complete
    animation.finish(500 * kMillisecond);
  }
  const GifContents gif = readGif(path());
  ASSERT_EQ(gif.frames.size(), 3u);
  EXPECT_EQ(gif.width, kScreenWidth);
  EXPECT_EQ(gif.height, kScreenHeight);

  // A delay runs from one change to the next: 0 to 100 ms gives 10, 100 to 200 ms gives 10 because
  // the unchanged picture at 150 ms does not split it, and 200 to 500 ms gives 30.
  const struct {
    const Picture& picture;
    int left, top, width, height, delay;
    bool localColours;
  } expected[] = {
      {first, 0, 0, kScreenWidth, kScreenHeight, 10, false},
      {moved, 100, 50, 9, 9, 10, false},
      // Entry 250 now shows another colour: everything drawn in it, and nothing else.
      {recoloured, 100, 50, 9, 9, 30, true},
  };
  for (std::size_t i = 0; i < gif.frames.size(); ++i) {
    const test_support::GifFrame& frame = gif.frames[i];
    SCOPED_TRACE(i);
    // The canvas is the whole screen once the frame is laid over those before it, so it is
    // compared with a full picture even where the frame holds only 9 by 9 pixels.
    EXPECT_EQ(frame.canvas, indicesOf(expected[i].picture));
    EXPECT_EQ(frame.colours, coloursOf(expected[i].picture.palette));
    EXPECT_EQ(frame.localColours, expected[i].localColours);
    EXPECT_EQ(std::tie(frame.left, frame.top, frame.width, frame.height, frame.delay),
              std::tie(expected[i].left, expected[i].top, expected[i].width, expected[i].height,
                       expected[i].delay));
  }
}

TEST_F(GifAnimationTest, DelaysCarryTheirRoundingAndKeepTwoHundredthsAtLeast) {
  // A change at every picture of 60 a second for 1.5 s, then a still picture until 2 s.
  const auto pictureTime = [](int k) { return Nanos{k} * kNanosPerSecond / 60; };
  Picture picture;
  {
    GifAnimation animation(path(), 1);
    for (int k = 0; k < 90; ++k) {
      // Lights one more pixel of the top row each time, so no two pictures are alike and each one
      // is a change.
      fill(picture, k, 0, k, 0, 1);
      animation.show(picture.pixels, picture.palette, pictureTime(k));
    }
    animation.finish(2 * kNanosPerSecond);
  }
  const GifContents gif = readGif(path());
  ASSERT_FALSE(gif.frames.empty());
  // Pictures are 1.67 hundredths apart. Rounded to 2 one by one, the 89 steps up to the last
  // change would add up to 178 where the clock says 148, so the total shows that the rounding is
  // carried on.
  EXPECT_EQ(gif.totalDelay(), 200);
  // Leaves out the last frame, whose delay has its own limits below.
  for (std::size_t i = 0; i + 1 < gif.frames.size(); ++i) {
    EXPECT_GE(gif.frames[i].delay, GifAnimation::kShortestDelay) << i;
  }
  // At least every other picture is kept; the last one, shown from 1.48 s (or up to a
  // shortest delay before, where it took over its forerunner's frame), lasts to the end.
  EXPECT_GE(gif.frames.size(), 45u);
  EXPECT_EQ(gif.frames.back().canvas, indicesOf(picture));
  EXPECT_GE(gif.frames.back().delay, 200 - 148);
  EXPECT_LE(gif.frames.back().delay, 200 - 148 + GifAnimation::kShortestDelay);
}

// A GIF's delay field holds 655.35 s at most: a picture held longer is split over frames that
// change nothing, and the whole still lasts as long as it was shown.
TEST_F(GifAnimationTest, APictureHeldLongerThanOneDelaySpansSeveralFrames) {
  Picture still;
  fill(still, 0, 0, 9, 9, 5);
  Picture next = still;
  fill(next, 20, 20, 29, 29, 6);
  {
    GifAnimation animation(path(), 1);
    animation.show(still.pixels, still.palette, 0);
    // 1400 s is more than two full delays: 2 * 655.35 s is 1310.7 s, and the 89.3 s left over need
    // a third frame. With the next picture's frame that makes four.
    animation.show(next.pixels, next.palette, 1400 * kNanosPerSecond);
    animation.finish(1401 * kNanosPerSecond);
  }
  const GifContents gif = readGif(path());
  ASSERT_EQ(gif.frames.size(), 4u);
  EXPECT_EQ(gif.totalDelay(), 140100);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(gif.frames[i].canvas, indicesOf(still)) << i;
    EXPECT_GE(gif.frames[i].delay, GifAnimation::kShortestDelay) << i;
  }
  // A frame that only waits still has a rectangle, here a single pixel that leaves the canvas as
  // it was.
  EXPECT_EQ(gif.frames[1].width * gif.frames[1].height, 1) << "the frames that wait change nothing";
  EXPECT_EQ(gif.frames[3].canvas, indicesOf(next));
  EXPECT_EQ(gif.frames[3].delay, 100);
}

TEST_F(GifAnimationTest, AScaledAnimationRepeatsEveryPixel) {
  Picture picture;
  fill(picture, 5, 6, 5, 6, 9);
  {
    GifAnimation animation(path(), 3);
    animation.show(picture.pixels, picture.palette, 0);
    animation.finish(kNanosPerSecond);
  }
  const GifContents gif = readGif(path());
  ASSERT_EQ(gif.frames.size(), 1u);
  EXPECT_EQ(gif.width, 3 * kScreenWidth);
  EXPECT_EQ(gif.height, 3 * kScreenHeight);
  // Rows of the canvas are as wide as the scaled picture, so the index uses gif.width and not
  // kScreenWidth.
  const auto at = [&](int x, int y) { return gif.frames[0].canvas[y * gif.width + x]; };
  // At scale 3 the pixel at 5, 6 covers columns 15 to 17 and rows 18 to 20. The scan goes one
  // pixel further on each side to catch a block that is too large or shifted.
  for (int y = 17; y <= 21; ++y) {
    for (int x = 14; x <= 18; ++x) {
      const bool inside = x >= 15 && x <= 17 && y >= 18 && y <= 20;
      EXPECT_EQ(at(x, y), inside ? 9 : 0) << x << "," << y;
    }
  }
}

// The constructor itself has to throw, before a picture is shown.
TEST_F(GifAnimationTest, AFolderThatIsNotThereIsACaptureError) {
  EXPECT_THROW(GifAnimation(directory.file("absent/run.gif"), 1), CaptureError);
}

}  // namespace
}  // namespace crunchlet
