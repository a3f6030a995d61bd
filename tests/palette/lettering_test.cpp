/*
 * Checks two ways of enlarging text: it is printed small at the top left of the screen, the pixels
 * there are scanned, and each one in the marker colour becomes a block further down. Block
 * lettering gives a block an outline, a highlight and perhaps a shadow; rainbow lettering leans
 * the rows and cycles through eight colours. Since the scan reads the screen itself, most tests
 * plant marker pixels by hand and pass an empty text. Expected positions come from the origin plus
 * one block more than the source coordinate.
 */
#include "palette/lettering.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "machine/font.h"
#include "palette/colours.h"
#include "support/glyph.h"
#include "support/hosts/test_host.h"

namespace crunchlet {
namespace {

// Four different colours, none of them 0, so each part of a block can be told from the others and
// from the background.
constexpr int kFill = 3;
constexpr int kOutline = 2;
constexpr int kHighlight = 14;
constexpr int kShadow = 8;

// Whether the printed text has a lit pixel at (x, y), with its first character at the screen's
// corner in cells eight pixels wide. The cast keeps character codes above 127 from turning into
// negative numbers.
bool glyphPixelSet(std::string_view text, int x, int y) {
  const auto code = static_cast<unsigned char>(text[x / 8]);
  return test_support::glyphPixel(code, x % 8, y);
}

class LetteringTest : public ::testing::Test {
 protected:
  Screen& screen() { return test.screen(); }

  // One character per pixel from (left, top); '.' stands for colour 0.
  void expectPicture(int left, int top, const std::vector<std::string>& rows,
                     const std::map<char, int>& legend) {
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
      for (int column = 0; column < static_cast<int>(rows[row].size()); ++column) {
        const char key = rows[row][column];
        // at throws on a character missing from the legend, so a mistyped picture fails instead of
        // passing as colour 0.
        const int expected = key == '.' ? 0 : legend.at(key);
        EXPECT_EQ(screen().readPixel(left + column, top + row), expected)
            << "at " << left + column << "," << top + row;
      }
    }
  }

  int pixelsOf(int colour) {
    int count = 0;
    for (std::uint8_t pixel : screen().pixels()) count += pixel == colour;
    return count;
  }

  int nonZeroPixels() { return kScreenWidth * kScreenHeight - pixelsOf(0); }

  // The small print must be gone once it has been enlarged, and the text colour must be 0
  // afterwards.
  void expectSourceCellsCleared(std::string_view text) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8 * static_cast<int>(text.size()); ++x) {
        ASSERT_EQ(screen().readPixel(x, y), 0) << "source pixel " << x << "," << y;
      }
    }
    EXPECT_EQ(test.machine.text().colour(), 0);
  }

  test_support::TestMachine test;
  Machine& machine = test.machine;
};

// The values go in by position, with the shadow switch between the highlight and shadow colours,
// so this has to follow the order of the style's members.
BlockLetteringStyle blockStyle(int originX, int originY, int blockWidth, int blockHeight,
                               bool withShadow) {
  return {originX,  originY,    blockWidth, blockHeight, kFill,
          kOutline, kHighlight, withShadow, kShadow};
}

// Single lit pixels are planted in the band by hand; an empty text prints nothing over them.

TEST_F(LetteringTest, BlockShadowSitsOneBlockLeftAndTwoPixelsAboveTheFace) {
  screen().plot(0, 0, colour::kPellet);
  drawBlockLettering(machine, "", blockStyle(50, 5, 3, 5, true));
  // Source pixel (0, 0) puts the face at (50 + 3, 5 + 5) = (53, 10), and the shadow at (50, 8). A
  // block is one pixel larger each way than its nominal size, here 4 by 6, so neighbouring blocks
  // share their edges.
  expectPicture(48, 6,
                {
                    "...........",
                    "...........",
                    "..SSSS.....",
                    "..SSSS.....",
                    "..SSSOOOO..",
                    "..SSSOHFO..",
                    "..SSSOFFO..",
                    "..SSSOFFO..",
                    ".....OFFO..",
                    ".....OOOO..",
                    "...........",
                    "...........",
                },
                {{'S', kShadow}, {'O', kOutline}, {'H', kHighlight}, {'F', kFill}});
  // The shadow also has 24 pixels, but the face is painted over four of them, which leaves 20.
  EXPECT_EQ(nonZeroPixels(), 1 + 20 + 24) << "the source pixel, shadow and face, nothing else";
}

TEST_F(LetteringTest, UnitBlocksShowOutlineAndHighlightAndLaterBlocksPaintOver) {
  screen().plot(10, 20, colour::kPellet);  // isolated
  screen().plot(30, 20, colour::kPellet);  // an L of three
  screen().plot(30, 21, colour::kPellet);
  screen().plot(31, 21, colour::kPellet);
  drawBlockLettering(machine, "", blockStyle(100, 100, 1, 1, false));
  const std::map<char, int> legend = {{'O', kOutline}, {'H', kHighlight}};
  // Source (10, 20) lands at (111, 121). A unit block is 2 by 2 pixels: the outline takes them all
  // and the highlight then replaces the lower right one, so no fill is left.
  expectPicture(110, 120, {"....", ".OO.", ".OH.", "...."}, legend);
  // The first two highlights, at (132, 122) and (132, 123), disappear under the third block; only
  // the last one drawn survives.
  expectPicture(130, 120, {".....", ".OO..", ".OOO.", ".OOH.", "....."}, legend);
  EXPECT_EQ(pixelsOf(kFill), 0);
}

TEST_F(LetteringTest, BlockLetteringWithoutShadowDrawsNoShadow) {
  drawBlockLettering(machine, "Hi", blockStyle(20, 60, 2, 3, false));
  EXPECT_EQ(pixelsOf(kShadow), 0);
  EXPECT_GT(pixelsOf(kOutline), 0);
  drawBlockLettering(machine, "Hi", blockStyle(20, 120, 2, 3, true));
  EXPECT_GT(pixelsOf(kShadow), 0);
}

TEST_F(LetteringTest, BlockLetteringEnlargesThePrintedGlyphsAndWipesThem) {
  const std::string_view text = "Hi!";
  drawBlockLettering(machine, text, blockStyle(10, 60, 3, 3, false));
  // With blocks of 3 the highlight pixel of a lit source pixel is covered by no other block.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8 * static_cast<int>(text.size()); ++x) {
      // Each block reaches from offset 0 to 3 and shares its edges with its neighbours, so offset
      // 1 belongs to one block alone.
      EXPECT_EQ(screen().readPixel(10 + 3 * (x + 1) + 1, 60 + 3 * (y + 1) + 1),
                glyphPixelSet(text, x, y) ? kHighlight : 0)
          << "source pixel " << x << "," << y;
    }
  }
  expectSourceCellsCleared(text);
}

TEST_F(LetteringTest, BlockScanCoversColumns0To319AndRows0To40) {
  screen().plot(319, 40, colour::kPellet);
  // Column 319 would land at 320 with an origin of 0, off the screen. The origin of -310 brings
  // the highlight to (11, 142).
  drawBlockLettering(machine, "", blockStyle(-310, 100, 1, 1, false));
  EXPECT_EQ(screen().readPixel(-310 + 320 + 1, 100 + 41 + 1), kHighlight);

  test_support::TestMachine other;
  other.screen().plot(0, 41, colour::kPellet);
  drawBlockLettering(other.machine, "", blockStyle(0, 100, 1, 1, false));
  EXPECT_EQ(other.screen().readPixel(2, 143), 0) << "row 41 lies below the band";
}

TEST_F(LetteringTest, BlockScanReadsTheLiveScreen) {
  // Each highlight lands in the marker colour ahead of the scan and is enlarged in turn, four
  // columns right and two rows down, until one falls below the band.
  screen().plot(0, 0, colour::kPellet);
  BlockLetteringStyle style = blockStyle(2, 0, 1, 1, false);
  style.highlightColour = colour::kPellet;
  drawBlockLettering(machine, "", style);
  // The pixel of step 20 at (80, 40) is on the band's last row and is still enlarged. Its
  // highlight at (84, 42) is below the band, so the chain ends with step 21.
  for (int step = 1; step <= 21; ++step) {
    EXPECT_EQ(screen().readPixel(4 * step, 2 * step), colour::kPellet) << "step " << step;
  }
  EXPECT_EQ(screen().readPixel(88, 44), 0);
}

TEST_F(LetteringTest, RainbowShadowAndFaceOfTheFirstLitPixel) {
  screen().plot(0, 0, colour::kRainbowSource);
  int faceColour = colour::kLetteringBase;
  drawRainbowLettering(machine, "", 0, 10, 2, 2, faceColour, true);
  // The face starts at (0 + 2 + 8, 10 + 2) = (10, 12), where 8 is the lean of the top row. The
  // shadow starts one block left and two pixels up, at (8, 10), and loses one corner to the face.
  expectPicture(7, 9,
                {
                    ".......",
                    ".SSS...",
                    ".SSS...",
                    ".SSFFF.",
                    "...FFF.",
                    "...FFF.",
                    ".......",
                },
                {{'S', 108}, {'F', 101}});
  // The face colour is stepped before a block is painted and handed back, so a later call can
  // carry on the cycle.
  EXPECT_EQ(faceColour, 101);
}

TEST_F(LetteringTest, RainbowColoursFollowTheScan) {
  struct Lit {
    int x, y, shadow;
  };
  // Shadows take 108 - ((x + y) mod 8) from a counter stepped at every scanned position.
  const std::vector<Lit> lit = {
      {3, 0, 105}, {3, 5, 108}, {10, 8, 106}, {200, 2, 106}, {311, 7, 102},
  };
  const struct {
    int faceColourIn;
    std::vector<int> faces;
  } kCases[] = {
      {100, {101, 102, 103, 104, 105}},
      {106, {107, 108, 101, 102, 103}},
  };
  for (const auto& scenario : kCases) {
    test_support::TestMachine fresh;
    for (const Lit& pixel : lit) fresh.screen().plot(pixel.x, pixel.y, colour::kRainbowSource);
    int faceColour = scenario.faceColourIn;
    drawRainbowLettering(fresh.machine, "", 0, 60, 1, 1, faceColour, true);
    for (std::size_t i = 0; i < lit.size(); ++i) {
      // Row 0 leans eight pixels to the right and each row below it one less, down to none in row
      // 8.
      const int slant = 8 - lit[i].y;
      EXPECT_EQ(fresh.screen().readPixel(lit[i].x + slant, 60 + lit[i].y - 1), lit[i].shadow)
          << "shadow of pixel " << i;
      EXPECT_EQ(fresh.screen().readPixel(lit[i].x + 1 + slant, 60 + lit[i].y + 1),
                scenario.faces[i])
          << "face of pixel " << i << " from " << scenario.faceColourIn;
    }
    EXPECT_EQ(faceColour, scenario.faces.back());
  }
}

TEST_F(LetteringTest, RainbowLettersLeanAndCycleInScanOrder) {
  const std::string_view text = "GO";
  int faceColour = colour::kLetteringBase;
  drawRainbowLettering(machine, text, 20, 80, 4, 4, faceColour, false);
  // With blocks of 4 the centre of a face block is covered by no other block.
  int litSoFar = 0;
  // Columns form the outer loop to match the scan; going through the rows first would number the
  // lit pixels in a different order than they were coloured.
  for (int x = 0; x < 8 * static_cast<int>(text.size()); ++x) {
    for (int y = 0; y < 8; ++y) {
      const int centre = screen().readPixel(20 + 4 * (x + 1) + (8 - y) + 2, 80 + 4 * (y + 1) + 2);
      if (glyphPixelSet(text, x, y)) {
        EXPECT_EQ(centre, 101 + litSoFar % 8) << "source pixel " << x << "," << y;
        ++litSoFar;
      } else {
        EXPECT_EQ(centre, 0) << "source pixel " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(faceColour, 101 + (litSoFar - 1) % 8);
  expectSourceCellsCleared(text);
}

TEST_F(LetteringTest, RainbowScanStopsBelowRow8) {
  screen().plot(0, 8, colour::kRainbowSource);
  // Row 9 is just below the band. If it were scanned, the face colour would come back as 102.
  screen().plot(100, 9, colour::kRainbowSource);
  int faceColour = colour::kLetteringBase;
  drawRainbowLettering(machine, "", 0, 100, 1, 1, faceColour, false);
  EXPECT_EQ(faceColour, 101) << "one lit pixel in the band";
  EXPECT_EQ(screen().readPixel(1, 109), 101);
}

}  // namespace
}  // namespace crunchlet
