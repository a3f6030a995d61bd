// The sharp scaling's line mixes and its output.
#include "host/video/screen_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "machine/screen.h"

namespace crunchlet {
namespace {

// Every screen pixel a colour of its own in each channel, so that a mix of the wrong
// neighbours shows.
std::vector<std::uint32_t> patternedScreen() {
  std::vector<std::uint32_t> colours(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    std::uint32_t x = i % kScreenWidth * 7 % 256;
    std::uint32_t y = i / kScreenWidth * 13 % 256;
    colours[i] = 0xFF000000u | x << 16 | y << 8 | ((x + y) % 256);
  }
  return colours;
}

TEST(SharpLineMixesTest, EachScreenLineIsAsLargeAsTheNextAndBlendsOnlyAtItsEdges) {
  // 200 rows at 3 each, stretched from 600 to 720: 3.6 output rows a screen row.
  std::vector<LineMix> rows = sharpLineMixes(kScreenHeight, 3, 720);
  ASSERT_EQ(rows.size(), 720u);
  std::vector<double> share(kScreenHeight, 0.0);
  std::vector<int> blendsAtEdge(kScreenHeight, 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LineMix& mix = rows[i];
    if (mix.secondWeight != 0) {
      EXPECT_EQ(mix.second, mix.first + 1) << "row " << i;
      ++blendsAtEdge[static_cast<std::size_t>(mix.first)];
    }
    share[static_cast<std::size_t>(mix.first)] += 1.0 - mix.secondWeight / 256.0;
    share[static_cast<std::size_t>(mix.second)] += mix.secondWeight / 256.0;
  }
  // The blend is one texel wide, 1.2 output rows here: one or two rows at each edge.
  for (int blends : blendsAtEdge) EXPECT_LE(blends, 2);
  for (int row = 1; row + 1 < kScreenHeight; ++row) {
    EXPECT_NEAR(share[static_cast<std::size_t>(row)], 3.6, 0.5) << "row " << row;
  }
  // A whole multiple blends nothing.
  for (const LineMix& mix : sharpLineMixes(kScreenWidth, 3, 960)) {
    EXPECT_EQ(mix.secondWeight, 0);
  }
}

TEST(ScreenScalerTest, AtAWholeMultipleItIsThePlainEnlargement) {
  const std::vector<std::uint32_t> screen = patternedScreen();
  ScreenScaler scaler({960, 600}, 3, 3);
  std::vector<std::uint32_t> out(960 * 600);
  scaler.scale(screen, {0, 600}, out.data(), 960);
  int wrong = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 960; ++x) {
      wrong += out[static_cast<std::size_t>(y * 960 + x)] !=
               screen[static_cast<std::size_t>(y / 3 * kScreenWidth + x / 3)];
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(ScreenScalerTest, BetweenMultiplesItBlendsTheTwoNeighboursByTheirShare) {
  const std::vector<std::uint32_t> screen = patternedScreen();
  ScreenScaler scaler({1067, 800}, 3, 4);
  const std::ptrdiff_t pitch = 1070;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch) * 800);
  scaler.scale(screen, {0, 800}, out.data(), pitch);
  const std::vector<LineMix> columns = sharpLineMixes(kScreenWidth, 3, 1067);
  const std::vector<LineMix> rows = sharpLineMixes(kScreenHeight, 4, 800);
  int wrong = 0;
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 1067; ++x) {
      const LineMix& c = columns[static_cast<std::size_t>(x)];
      const LineMix& r = rows[static_cast<std::size_t>(y)];
      auto at = [&](int column, int row) {
        return screen[static_cast<std::size_t>(row * kScreenWidth + column)];
      };
      std::uint32_t got = out[static_cast<std::size_t>(y * pitch + x)];
      for (int shift = 0; shift < 32; shift += 8) {
        auto channel = [shift](std::uint32_t colour) { return (colour >> shift) & 0xFF; };
        double cx = c.secondWeight / 256.0;
        double cy = r.secondWeight / 256.0;
        double expected =
            (1 - cy) *
                ((1 - cx) * channel(at(c.first, r.first)) + cx * channel(at(c.second, r.first))) +
            cy * ((1 - cx) * channel(at(c.first, r.second)) + cx * channel(at(c.second, r.second)));
        wrong += std::abs(static_cast<double>(channel(got)) - expected) > 1.5;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The window refills only the rows that show a changed band of the screen: afterwards every
// output row must be as a whole scaling of the new screen makes it, whatever the sizes.
TEST(ScreenScalerTest, RescalingTheRowsThatShowAChangedBandMatchesAWholeScaling) {
  struct Case {
    PixelSize output;
    int factorX;
    int factorY;
    RowSpan changed;
  };
  const Case cases[] = {
      {{320, 720}, 3, 3, {50, 51}},     // columns left to the renderer
      {{320, 720}, 3, 3, {0, 12}},      // the top edge
      {{1067, 800}, 3, 4, {99, 117}},   // blended both ways
      {{1067, 800}, 3, 4, {190, 200}},  // the bottom edge
      {{1440, 1080}, 4, 5, {7, 8}},     // full screen
      {{400, 250}, 1, 1, {0, 200}},     // every row
      {{320, 1000}, 1, 5, {120, 121}},  // a whole multiple down
  };
  const std::vector<std::uint32_t> before = patternedScreen();
  for (const Case& c : cases) {
    std::vector<std::uint32_t> after = before;
    for (int y = c.changed.first; y < c.changed.last; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        after[static_cast<std::size_t>(y * kScreenWidth + x)] ^= 0x00FFFFFFu;
      }
    }
    const auto width = static_cast<std::size_t>(c.output.width);
    const int height = c.output.height;
    ScreenScaler whole(c.output, c.factorX, c.factorY);
    std::vector<std::uint32_t> expected(width * static_cast<std::size_t>(height));
    whole.scale(after, {0, height}, expected.data(), c.output.width);

    ScreenScaler partial(c.output, c.factorX, c.factorY);
    std::vector<std::uint32_t> got(expected.size());
    partial.scale(before, {0, height}, got.data(), c.output.width);
    const RowSpan rows = partial.outputRowsShowing(c.changed);
    partial.scale(after, rows, got.data() + static_cast<std::size_t>(rows.first) * width,
                  c.output.width);

    int wrongRows = 0;
    const auto rowLength = static_cast<std::ptrdiff_t>(width);
    for (std::ptrdiff_t y = 0; y < height; ++y) {
      wrongRows += !std::equal(got.begin() + y * rowLength, got.begin() + (y + 1) * rowLength,
                               expected.begin() + y * rowLength);
    }
    EXPECT_EQ(wrongRows, 0) << c.output.width << " x " << height << ", rows " << c.changed.first
                            << " to " << c.changed.last;
    EXPECT_LT(rows.last - rows.first, (c.changed.last - c.changed.first + 2) * height / 200 + 2)
        << "only the rows that show the band";
  }
}

}  // namespace
}  // namespace crunchlet
