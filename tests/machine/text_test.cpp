/*
 * Tests the text writer, which draws 8 x 8 glyphs straight into the screen's pixels on a grid of
 * 25 rows and 40 columns, both counted from 1. The fixture fills the screen with a background
 * colour, so that drawn, cleared and untouched pixels can be told apart. The tests set a position
 * and colour, print, then compare cells with the font and check where the cursor stands. The
 * cursor carries over from one print to the next, which the wrapping and scrolling tests build on.
 */
#include "machine/text.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/errors.h"
#include "machine/font.h"
#include "support/glyph.h"

namespace crunchlet {
namespace {

// Differs from 0, which fills the unset part of a cell, and from 15, the colour after a reset.
constexpr int kBackground = 7;

class TextTest : public ::testing::Test {
 protected:
  TextTest() {
    screen.resetForGraphicsMode();
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) screen.plot(x, y, kBackground);
    }
    text.reset();
  }

  // Every pixel of the cell is the glyph's colour where the glyph is set and 0 elsewhere.
  void expectCell(int row, int column, unsigned char code, int colour) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool set = test_support::glyphPixel(code, x, y);
        // Rows and columns count from 1, so column 27 starts at x = 8 * 26 = 208. A failed ASSERT
        // leaves only this helper; the calling test goes on.
        ASSERT_EQ(screen.readPixel(8 * (column - 1) + x, 8 * (row - 1) + y), set ? colour : 0)
            << "row " << row << " column " << column << " pixel " << x << "," << y;
      }
    }
  }

  void expectCursor(int row, int column) {
    EXPECT_EQ(text.row(), row);
    EXPECT_EQ(text.column(), column);
  }

  Screen screen;
  // Declared after screen because it is built from it, and members are constructed in order of
  // declaration.
  TextWriter text{screen};
};

TEST(Font, HasTheCodePageGlyphs) {
  // One byte per row, top first; the crossbar is the 0xFC in the fifth row and the last row is
  // blank.
  EXPECT_EQ(kFont8x8['A'],
            (std::array<std::uint8_t, 8>{0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}));
  EXPECT_EQ(kFont8x8[219],
            (std::array<std::uint8_t, 8>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(kFont8x8[' '], (std::array<std::uint8_t, 8>{}));
}

TEST_F(TextTest, ResetGivesTheHomeCursorAndColour15) {
  text.setPosition(5, 6);
  text.setColour(3);
  text.reset();
  expectCursor(1, 1);
  EXPECT_EQ(text.colour(), 15);
  text.setColour(3);
  text.setPosition(5, 6);
  text.homeCursor();
  expectCursor(1, 1);
  // homeCursor() moves the cursor only, whereas reset() also brings back colour 15.
  EXPECT_EQ(text.colour(), 3);
}

TEST_F(TextTest, ACharacterIsDrawnWholeOnABlackCell) {
  text.setPosition(1, 1);
  text.setColour(255);
  text.print("A", LineEnd::kNo);
  expectCell(1, 1, 'A', 255);
  expectCursor(1, 2);
  // The pixels just right of and just below the cell must be untouched.
  EXPECT_EQ(screen.readPixel(8, 0), kBackground);
  EXPECT_EQ(screen.readPixel(0, 8), kBackground);
}

TEST_F(TextTest, CellsSitOnTheEightPixelGrid) {
  struct Case {
    int row, column, left, top;
  };
  for (const Case& c : {Case{1, 27, 208, 0}, Case{7, 29, 224, 48}, Case{25, 40, 312, 192}}) {
    text.setPosition(c.row, c.column);
    text.print("\xDB", LineEnd::kNo);  // the full block
    // This also holds for the last cell, row 25 column 40: filling it does not scroll the screen
    // by itself.
    EXPECT_EQ(screen.readPixel(c.left, c.top), 15);
    EXPECT_EQ(screen.readPixel(c.left + 7, c.top + 7), 15);
    EXPECT_EQ(screen.readPixel(c.left - 1, c.top), kBackground);
    // On row 1 the pixel above is off the screen, where readPixel gives -1 and not the background.
    if (c.top > 0) {
      EXPECT_EQ(screen.readPixel(c.left, c.top - 1), kBackground);
    }
  }
}

TEST_F(TextTest, AWordInAHiddenColourReadsBackAsItsGlyphs) {
  text.setPosition(3, 10);
  text.setColour(200);
  text.print("Hi-Score", LineEnd::kNo);
  const std::string word = "Hi-Score";
  for (std::size_t i = 0; i < word.size(); ++i) {
    expectCell(3, 10 + static_cast<int>(i), static_cast<unsigned char>(word[i]), 200);
  }
  // Printing it again in colour 0 removes it completely.
  text.setPosition(3, 10);
  text.setColour(0);
  text.print(word, LineEnd::kNo);
  // Column 10 starts at x = 72, eight letters take 64 pixels, and row 3 covers y 16 to 23. The
  // word's cells become 0, not the background.
  for (int x = 72; x < 72 + 8 * 8; ++x) {
    for (int y = 16; y < 24; ++y) ASSERT_EQ(screen.readPixel(x, y), 0);
  }
}

TEST_F(TextTest, AFullRowEndsAtColumn40) {
  const std::string row(40, 'W');
  text.print(row, LineEnd::kNo);
  for (int column = 1; column <= 40; ++column) expectCell(1, column, 'W', 15);
  EXPECT_EQ(screen.readPixel(0, 8), kBackground);  // nothing on row 2 yet
  text.print("Q", LineEnd::kNo);                   // past column 40: to the next row
  expectCell(2, 1, 'Q', 15);
  expectCursor(2, 2);
}

TEST_F(TextTest, LineEndAfterAFullRowGoesToTheNextRowOnly) {
  text.print(std::string(40, 'W'), LineEnd::kYes);
  // The full row has not moved the cursor down yet, so the line end gives row 2 and not row 3.
  expectCursor(2, 1);
  text.setPosition(4, 7);
  text.print("ab", LineEnd::kYes);
  expectCursor(5, 1);
}

TEST_F(TextTest, LineEndOnTheLastRowScrollsTheScreenUpOneRow) {
  text.setPosition(2, 1);
  text.print("X", LineEnd::kNo);
  text.setPosition(25, 1);
  text.print("Y", LineEnd::kYes);
  expectCursor(25, 1);
  // Everything moved up a row: X from 2 to 1 and Y from 25 to 24.
  expectCell(1, 1, 'X', 15);
  expectCell(24, 1, 'Y', 15);
  // The row that opens at the bottom is filled with 0, not with the background.
  for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(screen.readPixel(x, 199), 0);
  text.setPosition(25, 40);
  text.print("ST", LineEnd::kNo);  // the wrap past the last cell scrolls too
  // S is drawn at row 25 column 40. T then scrolls the screen before it is drawn, which lifts S to
  // row 24 and Y to row 23.
  expectCell(24, 40, 'S', 15);
  expectCell(25, 1, 'T', 15);
  expectCell(23, 1, 'Y', 15);
}

TEST_F(TextTest, PositionsOutsideTheGridAreErrors) {
  struct Case {
    int row, column;
  };
  // Each of the first four cases is one step outside a limit: rows 1 to 25, columns 1 to 40.
  for (const Case& c : {Case{0, 1}, Case{26, 1}, Case{1, 0}, Case{1, 41}, Case{-3, 5}}) {
    EXPECT_THROW(text.setPosition(c.row, c.column), MachineError) << c.row << "," << c.column;
  }
  text.setPosition(25, 40);
  expectCursor(25, 40);
}

TEST_F(TextTest, ColoursOutsideTheByteAreErrors) {
  EXPECT_THROW(text.setColour(256), MachineError);
  EXPECT_THROW(text.setColour(-1), MachineError);
  text.setColour(255);
  EXPECT_EQ(text.colour(), 255);
}

TEST_F(TextTest, NumbersFillNinePositions) {
  struct Case {
    float value;
    const char* shown;
  };
  // Commas and the minus sign count towards the nine positions. 1,000,000 fills them exactly;
  // 10,000,000 needs ten, so it is printed in full behind a % sign. -0.3 rounds to zero and loses
  // its minus.
  const Case cases[] = {
      {20000.0f, "   20,000"},
      {1000000.0f, "1,000,000"},
      {0.0f, "        0"},
      {999.0f, "      999"},
      {1000.0f, "    1,000"},
      {1234.4f, "    1,234"},
      {1234.6f, "    1,235"},
      {-20000.0f, "  -20,000"},
      {-0.3f, "        0"},
      {123456.0f, "  123,456"},
      {10000000.0f, "%10,000,000"},
      {-1234567.0f, "%-1,234,567"},
      // Halves round to even, as the rounding mode does.
      {2.5f, "        2"},
      {3.5f, "        4"},
      {-2.5f, "       -2"},
      // Either side of 2 to the 64, where the digits stop coming from a whole number.
      {18446742974197923840.0f, "%18,446,742,974,197,923,840"},
      {18446744073709551616.0f, "%18,446,744,073,709,551,616"},
      {3.4028235e38f, "%340,282,346,638,528,859,811,704,183,484,516,925,440"},
  };
  // The expected text is printed by a second writer from the same position, so both wrap alike.
  // The longest case has 52 characters: 31 fit on row 4 from column 10, and the other 21 go on row
  // 5.
  for (const Case& c : cases) {
    Screen expected;
    TextWriter reference(expected);
    reference.setPosition(4, 10);
    reference.print(c.shown, LineEnd::kNo);
    Screen actual;
    TextWriter writer(actual);
    writer.setPosition(4, 10);
    writer.printNumber(c.value, LineEnd::kNo);
    EXPECT_TRUE(actual.pixels() == expected.pixels()) << c.value << " should show " << c.shown;
    EXPECT_EQ(writer.column(), reference.column()) << c.value;
  }
}

TEST_F(TextTest, ScoreFigureCoversColumns29To37) {
  text.setPosition(4, 29);
  text.setColour(201);
  text.printNumber(20000.0f, LineEnd::kNo);
  // 20,000 is six characters long, so three leading spaces make up the nine. They are drawn as
  // cells and wipe what was there.
  for (int column = 29; column <= 31; ++column) expectCell(4, column, ' ', 201);
  expectCell(4, 32, '2', 201);
  expectCell(4, 34, ',', 201);
  expectCursor(4, 38);
  text.setPosition(7, 29);
  text.printNumber(1000000.0f, LineEnd::kYes);
  expectCell(7, 29, '1', 201);
  expectCell(7, 37, '0', 201);
  // x = 296 is the start of column 38, just past the figure, and the line end must not clear it.
  EXPECT_EQ(screen.readPixel(296, 48), kBackground);
  expectCursor(8, 1);
}

}  // namespace
}  // namespace crunchlet
