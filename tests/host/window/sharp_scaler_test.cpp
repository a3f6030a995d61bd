// The sharp scaling's line mixes and its output.
#include "host/window/sharp_scaler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/screen.h"

namespace crunchlet {
namespace {

// Every screen pixel a colour of its own in each channel, so that a mix of the wrong
// neighbours shows.
std::vector<std::uint32_t> patternedScreen() {
  std::vector<std::uint32_t> colours(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // Odd steps of 7 and 13 keep neighbouring columns and rows apart even where the values wrap at
    // 256. Pixel 321, column 1 of row 1, gets red 7, green 13 and blue 20.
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
    // The two weights of a mix add up to one output row, so a line's sum is the height it takes up
    // on the output. The second index is used even at weight 0 and so has to stay inside the
    // screen.
    share[static_cast<std::size_t>(mix.first)] += 1.0 - mix.secondWeight / 256.0;
    share[static_cast<std::size_t>(mix.second)] += mix.secondWeight / 256.0;
  }
  // The blend is one texel wide, 1.2 output rows here: one or two rows at each edge.
  for (int blends : blendsAtEdge) EXPECT_LE(blends, 2);
  // The first and last lines are left out, having a neighbour on one side only. The tolerance of
  // 0.5 turns down a line that gets just 3 output rows.
  for (int row = 1; row + 1 < kScreenHeight; ++row) {
    EXPECT_NEAR(share[static_cast<std::size_t>(row)], 3.6, 0.5) << "row " << row;
  }
  // A whole multiple blends nothing.
  for (const LineMix& mix : sharpLineMixes(kScreenWidth, 3, 960)) {
    EXPECT_EQ(mix.secondWeight, 0);
  }
}

TEST(SharpScalerTest, AtAWholeMultipleItIsThePlainEnlargement) {
  const std::vector<std::uint32_t> screen = patternedScreen();
  SharpScaler scaler({960, 600}, 3, 3);
  std::vector<std::uint32_t> out(960 * 600);
  scaler.scale(screen, out.data(), 960);
  int wrong = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 960; ++x) {
      // Integer division maps each 3 by 3 square to one screen pixel: output (4, 7) must equal
      // screen (1, 2). Mismatches are counted so that a broken scaler gives one failure, not
      // thousands.
      wrong += out[static_cast<std::size_t>(y * 960 + x)] !=
               screen[static_cast<std::size_t>(y / 3 * kScreenWidth + x / 3)];
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(SharpScalerTest, BetweenMultiplesItBlendsTheTwoNeighboursByTheirShare) {
  const std::vector<std::uint32_t> screen = patternedScreen();
  SharpScaler scaler({1067, 800}, 3, 4);
  // The pitch counts pixels and is 3 more than the width, so a scaler that stepped by its width
  // would misplace every row after the first.
  const std::ptrdiff_t pitch = 1070;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch) * 800);
  scaler.scale(screen, out.data(), pitch);
  // Only the columns fall between multiples here, 960 stretched to 1067, while 800 is exactly 4
  // times 200. The mixes come from the function tested above, so this checks how they are applied.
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
        // The output holds whole numbers while the expectation is a fraction, so a difference of
        // up to 1.5 is let through.
        wrong += std::abs(static_cast<double>(channel(got)) - expected) > 1.5;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace crunchlet
