// The screen's placement in each mode, and the first window's size.
#include "host/video/screen_placement.h"

#include <gtest/gtest.h>

#include "host/video/first_window_size.h"

namespace crunchlet {
namespace {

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
                      {1, 1, {96, 0, 1728, 1080}, false}}));

// The texture is the screen where the renderer stretches it; sharp mode keeps an axis at the
// screen's length only where the destination holds it a whole number of times.
TEST(TextureSizeTest, IsTheScreenUnlessTheStretchBlends) {
  EXPECT_EQ(textureSizeOf({1, 1, {0, 0, 1280, 960}, false}), (PixelSize{320, 200}));
  EXPECT_EQ(textureSizeOf({4, 4, {0, 0, 1280, 960}, true}), (PixelSize{320, 960}));
  EXPECT_EQ(textureSizeOf({3, 4, {0, 0, 1066, 800}, true}), (PixelSize{1066, 200}));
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
  EXPECT_EQ(firstWindowScale(GetParam().usable), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Displays, FirstWindowTest,
                         testing::Values(WindowCase{{1024, 768}, 2}, WindowCase{{1920, 1050}, 3},
                                         WindowCase{{3840, 2100}, 7},
                                         // 85 % of 1130 is 960.5: just room for three.
                                         WindowCase{{1130, 848}, 3}, WindowCase{{1129, 848}, 2},
                                         WindowCase{{300, 200}, 1}, WindowCase{{0, 0}, 1}));

TEST(WindowScaleTest, RoundsAWindowDownToAWholeMultiple) {
  EXPECT_EQ(windowOfScale(3), (PixelSize{960, 720}));
  EXPECT_EQ(scaleOfWindow({960, 720}), 3);
  EXPECT_EQ(scaleOfWindow({1900, 500}), 2);
  EXPECT_EQ(scaleOfWindow({100, 100}), 1);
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
