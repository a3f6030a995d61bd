// The changed-rows step: colours from the palette, and the bands a display must take in.
#include "host/video/shown_colours.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/video/shown_argb.h"

namespace crunchlet {
namespace {

constexpr std::uint8_t kInk = 1;      // drawn on the rows a case changes
constexpr std::uint8_t kUnused = 99;  // on no pixel at all

Picture blankPicture() {
  Picture picture;
  picture.palette[kInk] = {63, 0, 0};
  return picture;
}

// Only column 5 is inked, so column 6 of the same row keeps index 0 and serves as the background
// to compare with. The row must be below kScreenHeight, as nothing checks it.
void inkRow(Picture& picture, int row) {
  picture.pixels[static_cast<std::size_t>(row) * kScreenWidth + 5] = kInk;
}

TEST(ShownColoursTest, TheFirstPictureChangesEveryRowIntoItsPalettesColours) {
  ShownColours colours;
  Picture picture = blankPicture();
  inkRow(picture, 7);
  EXPECT_EQ(colours.takeIn(picture), std::vector<RowSpan>{ShownColours::kWholeScreen});
  EXPECT_EQ(colours.colours()[7 * kScreenWidth + 5], shownArgb(picture.palette[kInk]));
  EXPECT_EQ(colours.colours()[7 * kScreenWidth + 6], shownArgb(picture.palette[0]));
  // takeIn compares with what it took in last, so each call moves the baseline on and a repeat
  // yields no spans.
  EXPECT_EQ(colours.takeIn(picture), std::vector<RowSpan>{}) << "the same picture again";
}

struct BandCase {
  const char* name;
  std::vector<int> changedRows;
  std::vector<RowSpan> expected;
};

class ShownColoursBandTest : public testing::TestWithParam<BandCase> {};

TEST_P(ShownColoursBandTest, JoinsChangedRowsWithFewUnchangedOnesBetween) {
  ShownColours colours;
  Picture picture = blankPicture();
  // The first picture counts as wholly changed. Taking in the blank one first uses that up, so the
  // next call reports the inked rows alone.
  colours.takeIn(picture);
  for (int row : GetParam().changedRows) inkRow(picture, row);
  EXPECT_EQ(colours.takeIn(picture), GetParam().expected);
}

// A span's last row is exclusive. Rows 10 and 18 have seven unchanged rows between them, 11 to 17,
// and join into {10, 19}; rows 10 and 19 have eight and stay apart.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShownColoursBandTest,
    testing::Values(BandCase{"OneRow", {10}, {{10, 11}}},
                    BandCase{"SevenUnchangedBetween", {10, 18}, {{10, 19}}},
                    BandCase{"EightUnchangedBetween", {10, 19}, {{10, 11}, {19, 20}}},
                    BandCase{"TopAndBottom", {0, 1, 199}, {{0, 2}, {199, 200}}}),
    [](const testing::TestParamInfo<BandCase>& info) { return info.param.name; });

TEST(ShownColoursTest, APaletteChangeChangesOnlyTheRowsShowingTheEntry) {
  ShownColours colours;
  Picture picture = blankPicture();
  inkRow(picture, 50);
  colours.takeIn(picture);
  // No pixel index differs in either step below, so the answers can come only from the colours the
  // rows show.
  picture.palette[kUnused] = {1, 2, 3};
  EXPECT_EQ(colours.takeIn(picture), std::vector<RowSpan>{}) << "an entry no pixel shows";
  picture.palette[kInk] = {0, 63, 0};
  EXPECT_EQ(colours.takeIn(picture), (std::vector<RowSpan>{{50, 51}}));
  EXPECT_EQ(colours.colours()[50 * kScreenWidth + 5], shownArgb(picture.palette[kInk]));
}

}  // namespace
}  // namespace crunchlet
