// The screen's placement in each mode, and the first window's size.
#include "host/video/screen_placement.h"

#include <gtest/gtest.h>

#include "host/video/first_window_size.h"
#include "support/case_name.h"

namespace crunchlet {
namespace {

std::string sizeName(PixelSize size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

struct PlacementCase {
  ScalingMode mode;
  Aspect aspect;
  PixelSize output;
  ScreenPlacement expected;
};

class ScreenPlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(ScreenPlacementTest, PlacesTheScreen) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(placeScreen(c.mode, c.aspect, c.output), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScreenPlacementTest,
    testing::Values(
        // Whole multiples, the 4:3 shape as near as they allow, a black border around.
        PlacementCase{ScalingMode::kInteger,
                      Aspect::kFourThree,
                      {960, 720},
                      {1, 1, {0, 60, 960, 600}, false}},
        PlacementCase{ScalingMode::kInteger,
                      Aspect::kFourThree,
                      {1280, 800},
                      {1, 1, {160, 0, 960, 800}, false}},
        PlacementCase{ScalingMode::kInteger,
                      Aspect::kFourThree,
                      {1920, 1080},
                      {1, 1, {320, 40, 1280, 1000}, false}},
        PlacementCase{ScalingMode::kInteger,
                      Aspect::kSquare,
                      {1920, 1080},
                      {1, 1, {160, 40, 1600, 1000}, false}},
        // Smaller than the screen itself: shown at 1:1, cut at the edges.
        PlacementCase{ScalingMode::kInteger,
                      Aspect::kFourThree,
                      {200, 100},
                      {1, 1, {-60, -50, 320, 200}, false}},
        // The largest whole multiple that fits the letterbox, then smoothed onto it.
        PlacementCase{
            ScalingMode::kSharp, Aspect::kFourThree, {960, 720}, {3, 3, {0, 0, 960, 720}, true}},
        PlacementCase{ScalingMode::kSharp,
                      Aspect::kFourThree,
                      {1280, 800},
                      {3, 4, {106, 0, 1067, 800}, true}},
        PlacementCase{ScalingMode::kSharp,
                      Aspect::kFourThree,
                      {1920, 1080},
                      {4, 5, {240, 0, 1440, 1080}, true}},
        PlacementCase{
            ScalingMode::kSharp, Aspect::kSquare, {960, 720}, {3, 3, {0, 60, 960, 600}, true}},
        PlacementCase{
            ScalingMode::kSharp, Aspect::kFourThree, {160, 120}, {1, 1, {0, 0, 160, 120}, true}},
        // Straight to the letterbox.
        PlacementCase{
            ScalingMode::kNearest, Aspect::kFourThree, {960, 720}, {1, 1, {0, 0, 960, 720}, false}},
        PlacementCase{ScalingMode::kNearest,
                      Aspect::kFourThree,
                      {1000, 720},
                      {1, 1, {20, 0, 960, 720}, false}},
        PlacementCase{ScalingMode::kNearest,
                      Aspect::kSquare,
                      {1920, 1080},
                      {1, 1, {96, 0, 1728, 1080}, false}}),
    [](const auto& placement) {
      const PlacementCase& c = placement.param;
      return test_support::caseName(std::string(nameOf(c.mode)) + " " +
                                    std::string(nameOf(c.aspect)) + " " + sizeName(c.output));
    });

// The texture is the screen where the renderer stretches it; sharp mode keeps an axis at the
// screen's length only where the destination holds it a whole number of times.
TEST(TextureSizeTest, IsTheScreenUnlessTheStretchBlends) {
  EXPECT_EQ(textureSizeOf({1, 1, {0, 0, 1280, 960}, false}), (PixelSize{320, 200}));
  EXPECT_EQ(textureSizeOf({4, 4, {0, 0, 1280, 960}, true}), (PixelSize{320, 960}));
  EXPECT_EQ(textureSizeOf({3, 4, {0, 0, 1066, 800}, true}), (PixelSize{1066, 200}));
}

TEST(OverlapTest, IsThePartInsideOrNothing) {
  const PixelRect window{0, 0, 100, 100};
  EXPECT_EQ(overlap({10, 20, 30, 40}, window), (PixelRect{10, 20, 30, 40}));
  EXPECT_EQ(overlap({-110, -50, 320, 200}, window), (PixelRect{0, 0, 100, 100}));
  EXPECT_EQ(overlap({90, -5, 54, 14}, window), (PixelRect{90, 0, 10, 9}));
  EXPECT_EQ(overlap({-60, 10, 54, 14}, window).width, 0);
  EXPECT_EQ(overlap({120, 130, 5, 5}, window).height, 0);
}

TEST(WholeFactorsTest, KeepsTheShapeBeforeTheSize) {
  // Six rows' worth of height but only four columns': five rows keep 4:3 better than six.
  EXPECT_EQ(wholeFactors(Aspect::kFourThree, {1280, 1200}), (PixelSize{4, 5}));
  EXPECT_EQ(wholeFactors(Aspect::kFourThree, {320, 200}), (PixelSize{1, 1}));
}

struct WindowCase {
  PixelSize usable;
  int scale;
};

class FirstWindowTest : public testing::TestWithParam<WindowCase> {};

TEST_P(FirstWindowTest, TakesTheLargestMultipleWithinMostOfTheDisplay) {
  EXPECT_EQ(firstWindowScale(GetParam().usable, Aspect::kFourThree), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Displays, FirstWindowTest,
                         testing::Values(WindowCase{{1024, 768}, 2}, WindowCase{{1920, 1050}, 3},
                                         WindowCase{{3840, 2100}, 7},
                                         // 85 % of 1130 is 960.5: just room for three.
                                         WindowCase{{1130, 848}, 3}, WindowCase{{1129, 848}, 2},
                                         WindowCase{{300, 200}, 1}, WindowCase{{0, 0}, 1}),
                         [](const auto& display) { return sizeName(display.param.usable); });

TEST(WindowScaleTest, RoundsAWindowDownToAWholeMultiple) {
  EXPECT_EQ(windowOfScale(3, Aspect::kFourThree), (PixelSize{960, 720}));
  EXPECT_EQ(scaleOfWindow({960, 720}, Aspect::kFourThree), 3);
  EXPECT_EQ(scaleOfWindow({1900, 500}, Aspect::kFourThree), 2);
  EXPECT_EQ(scaleOfWindow({100, 100}, Aspect::kFourThree), 1);
}

// Square pixels show the screen as it is, 16:10: a window of 4:3 would hold bars of black.
TEST(WindowScaleTest, SquarePixelsMakeA16By10Window) {
  EXPECT_EQ(windowOfScale(3, Aspect::kSquare), (PixelSize{960, 600}));
  EXPECT_EQ(scaleOfWindow({960, 720}, Aspect::kSquare), 3);
  EXPECT_EQ(scaleOfWindow({1280, 800}, Aspect::kSquare), 4);
  EXPECT_EQ(firstWindowScale({1920, 1050}, Aspect::kSquare), 4) << "1280 x 800 of 1632 x 892";
}

struct FitCase {
  int asked;
  PixelSize usable;
  Aspect aspect;
  int scale;
  const char* warning;  // empty: none
};

// A scale asked for keeps its window, title bar included, on the display; what it cannot keep
// is said.
TEST(WindowScaleTest, AScaleAskedForIsMadeSmallerToFitTheDisplay) {
  const FitCase cases[] = {
      {5,
       {1920, 1050},
       Aspect::kFourThree,
       4,
       "a window of scale 5 (1600 x 1200) is larger than the display's 1920 x 1050; it opens "
       "at scale 4 (1280 x 960)"},
      {7,
       {1920, 1050},
       Aspect::kSquare,
       5,
       "a window of scale 7 (2240 x 1400) is larger than the display's 1920 x 1050; it opens "
       "at scale 5 (1600 x 1000)"},
      {4, {1920, 1050}, Aspect::kFourThree, 4, ""},
      {1, {1920, 1050}, Aspect::kFourThree, 1, ""},
      {2,
       {300, 200},
       Aspect::kFourThree,
       1,
       "a window of scale 2 (640 x 480) is larger than the display's 300 x 200; it opens at "
       "scale 1 (320 x 240)"},
  };
  for (const FitCase& test : cases) {
    const FittedScale fitted = fittedWindowScale(test.asked, test.usable, test.aspect);
    EXPECT_EQ(fitted.scale, test.scale) << test.asked;
    EXPECT_EQ(fitted.warning.value_or(""), test.warning) << test.asked;
  }
}

TEST(ScalingModeTest, NamesGoBothWays) {
  for (ScalingMode mode : {ScalingMode::kSharp, ScalingMode::kInteger, ScalingMode::kNearest}) {
    EXPECT_EQ(scalingModeNamed(nameOf(mode)), mode);
  }
  for (Aspect aspect : {Aspect::kFourThree, Aspect::kSquare}) {
    EXPECT_EQ(aspectNamed(nameOf(aspect)), aspect);
  }
  EXPECT_EQ(scalingModeNamed("Sharp"), std::nullopt);
  EXPECT_EQ(aspectNamed("16:9"), std::nullopt);
}

}  // namespace
}  // namespace crunchlet
