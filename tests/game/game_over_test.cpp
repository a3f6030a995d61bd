/*
 * Runs the credits page and the whole game-over sequence on test machines and checks what they
 * leave in pixels, palette and key reads. Printed text is recovered by matching screen cells
 * against the font, and palettes are compared with records that the tests rotate themselves. The
 * sequence polls the keyboard in passes of two reads, so keys are planned by read number before it
 * starts, and hooks on reads and pictures look at the screen while it runs.
 */
#include "game/game_over.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "machine/font.h"
#include "palette/colours.h"
#include "support/glyph.h"
#include "support/hosts/watching_host.h"

namespace crunchlet {
namespace {

using test_support::WatchedMachine;

// The characters of one text row as printed in the colour, read back from the pixels; a
// cell that is no glyph in that colour reads '?'.
std::string readTextRow(const Screen& screen, int row, int colour) {
  // Matching goes by the colour numbers in the pixels, not by the palette, so a page can be read
  // here even while it is faded to black.
  std::string text;
  for (int column = 1; column <= kTextColumns; ++column) {
    const auto matches = [&](unsigned char code) {
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          const bool set = test_support::glyphPixel(code, x, y);
          // Rows and columns count from 1, pixels from 0: row 9, column 3 has its top left pixel
          // at x 16, y 64. Unset glyph pixels must be 0, so a stray pixel in the background spoils
          // the match too.
          if (screen.readPixel(8 * (column - 1) + x, 8 * (row - 1) + y) != (set ? colour : 0)) {
            return false;
          }
        }
      }
      return true;
    };
    char found = '?';
    // Codes are tried upwards from the space, so an all-black cell reads as a space, and of two
    // glyphs that look alike the lower code wins.
    for (unsigned char code = ' '; code <= '~'; ++code) {
      if (matches(code)) {
        found = static_cast<char>(code);
        break;
      }
    }
    text += found;
  }
  return text;
}

// The text centred as the game centres it, one column left of true centre.
std::string centredRow(const std::string& text) {
  // In a row of 40, a text of 18 gets column 11 and so starts at index 10. The text must leave at
  // least two columns free: with one, column is 0 and column - 1 wraps round to an index that
  // replace rejects by throwing.
  const std::size_t column = (kTextColumns - text.size()) / 2;
  std::string row(kTextColumns, ' ');
  return row.replace(column - 1, text.size(), text);
}

// Puts a record's colour into the type the screen palette holds, so that the two can be compared
// entry by entry.
Rgb6 rgbOf(const PaletteColour& colour) {
  return {static_cast<std::uint8_t>(colour.red), static_cast<std::uint8_t>(colour.green),
          static_cast<std::uint8_t>(colour.blue)};
}

bool isLetteringColour(int colour) {
  return colour >= colour::kLetteringFirst && colour <= colour::kLetteringLast;
}

TEST(Credits, CreditLinesStandCentredInThePanelColour) {
  test_support::TestMachine test;
  showCredits(test.machine);
  const std::map<int, std::string> kLines = {
      {9, "Thanks for Playing"},
      {10, "Crunchelt by Moltrix."},
      {12, "My Email:"},
      {13, "crunchlet@example.org"},
      {15, "This game is dedicated to"},
      {16, "Tilda and Oskar Vale."},
      {18, "Press <A> or <L> while playing"},
      {19, "to enable cheat!!!"},
  };
  // Rows without an entry, such as 11, 14 and 17, must read as blank, so nothing extra may be
  // printed between the lines.
  for (int row = 9; row <= 19; ++row) {
    const auto line = kLines.find(row);
    EXPECT_EQ(readTextRow(test.screen(), row, colour::kPanelFigures),
              centredRow(line == kLines.end() ? "" : line->second))
        << "row " << row;
  }
}

TEST(Credits, ThreeRainbowHeadingsEachStartingAtTheFirstLetteringColour) {
  test_support::TestMachine test;
  test.screen().plot(5, 5, 7);  // the page starts from black
  showCredits(test.machine);
  const Screen& screen = test.screen();

  // Rows 8..19 hold the credit lines; above and below them only the rainbow lettering.
  const struct { int top, bottom, left; } kHeadings[] = {{10, 28, 0}, {40, 58, 150}, {154, 199, 0}};
  // Runs on from one heading to the next, so that the gaps between them are checked as well.
  int row = 0;
  for (const auto& heading : kHeadings) {
    for (; row < heading.top; ++row) {
      // Text rows 9 to 19 cover the pixel rows 8 * 8 = 64 to 19 * 8 - 1 = 151, which have their
      // own test.
      if (row >= 64 && row < 152) continue;
      for (int x = 0; x < kScreenWidth; ++x)
        ASSERT_EQ(screen.readPixel(x, row), 0) << x << "," << row;
    }
    int lit = 0;
    for (; row <= heading.bottom; ++row) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const int pixel = screen.readPixel(x, row);
        if (pixel == 0) continue;
        ASSERT_TRUE(isLetteringColour(pixel)) << x << "," << row << " is " << pixel;
        ASSERT_GE(x, heading.left);
        ++lit;
      }
    }
    EXPECT_GT(lit, 0);
  }

  // The first lit pixel of the text in scan order is "G"'s topmost in its leftmost column.
  const auto& g = kFont8x8['G'];
  // Counts down to the first glyph row with its leftmost bit set; the loop relies on the font's G
  // having one.
  int firstRow = 0;
  while (!(g[firstRow] & 0x80)) ++firstRow;
  const struct {
    int originX, originY, blockWidth, blockHeight;
  } kCopies[] = {{0, 10, 2, 2}, {150, 40, 2, 2}, {0, 150, 4, 6}};
  for (const auto& copy : kCopies) {
    // The lettering slants: a glyph row further down lands one pixel further left and one block
    // height lower. With firstRow 2, the first copy would be probed at x 0 + 2 + 8 - 2 = 8 and y
    // 10 + 3 * 2 = 16.
    EXPECT_EQ(screen.readPixel(copy.originX + copy.blockWidth + 8 - firstRow,
                               copy.originY + (firstRow + 1) * copy.blockHeight),
              colour::kLetteringFirst)
        << "copy at " << copy.originX << "," << copy.originY;
  }
  for (int x = 0; x < 80; ++x) ASSERT_EQ(screen.readPixel(x, 0), 0) << "source row cleared";
}

class GameOverTest : public ::testing::Test {
 protected:
  GameOverTest() {
    game.state.speedDelay = 12;
    setGamePalette(test.machine, game.palette);
    // Entry n - 1 is the palette as it stood at key read n.
    test.host.onKeyboardRead = [this](long) { palettesAtReads.push_back(test.screen().palette()); };
  }

  // What play leaves: the lettering colours a few places on, the palette showing them.
  void rotateAsPlayWould(int times) {
    for (int i = 0; i < times; ++i) rotateLettering(game.palette);
    applyLetteringColours(test.machine, game.palette);
  }

  // Takes the records by value, so the caller's set stays as it was and can serve as the start for
  // another count of rotations.
  static PaletteRecords rotated(PaletteRecords records, int times) {
    for (int i = 0; i < times; ++i) rotateLettering(records);
    return records;
  }

  WatchedMachine test;
  Game game;
  std::vector<Palette> palettesAtReads;
};

TEST_F(GameOverTest, OnlyTheSecondReadOfAPassEndsTheCycling) {
  const Keystroke key = Keystroke::ofCharacter('x');
  // A read takes one key at most, and a pass has two reads and one rotation. In the third case
  // read 1 takes the key, read 2 finds none, and the key before read 4 ends the second pass: 4
  // reads, 2 rotations.
  const struct {
    const char* what;
    std::map<long, std::vector<Keystroke>> keys;
    long reads;
    int rotations;
  } kCases[] = {
      {"no key waits: the first read of a pass", {{2, {key}}}, 2, 1},
      {"two keys waiting", {{1, {key, key}}}, 2, 1},
      {"one waiting key is swallowed", {{1, {key}}, {4, {key}}}, 4, 2},
      {"a key at the first read of a pass is swallowed too",
       {{1, {key}}, {3, {key}}, {6, {key}}},
       6,
       3},
  };
  for (const auto& scenario : kCases) {
    // A new machine restarts the read count, to which both the planned keys and the expected total
    // refer.
    WatchedMachine fresh;
    Game run;
    run.state.speedDelay = 12;
    setGamePalette(fresh.machine, run.palette);
    const PaletteRecords start = run.palette;
    fresh.host.keysBeforeRead = scenario.keys;
    finishNow(gameOver(fresh.machine, run));
    EXPECT_EQ(fresh.machine.keyboardReads(), scenario.reads) << scenario.what;
    EXPECT_EQ(run.palette.letteringColours, rotated(start, scenario.rotations).letteringColours)
        << scenario.what;
  }
}

TEST_F(GameOverTest, CreditsAreDrawnInTheDarkAndFadeInToThePaletteAsPlayLeftIt) {
  rotateAsPlayWould(3);
  const Palette asPlayLeftIt = test.screen().palette();
  const PaletteRecords recordsAsPlayLeftThem = game.palette;
  test.screen().plot(100, 100, colour::kWallOutline);  // something of the last maze
  int picture = 0;
  test.host.onPicture = [&] {
    ++picture;
    // The fade out of play takes 64 pictures and the credits are drawn after it, so picture 65 is
    // the first to have them.
    if (picture == 64) {
      for (const Rgb6& entry : test.screen().palette()) ASSERT_EQ(entry, Rgb6{}) << "faded out";
    }
    if (picture == 65) {
      EXPECT_EQ(readTextRow(test.screen(), 9, colour::kPanelFigures),
                centredRow("Thanks for Playing"));
      EXPECT_EQ(test.screen().readPixel(100, 100), 0);
    }
  };
  test.host.keysBeforeRead[4] = {Keystroke::ofCharacter(' ')};
  finishNow(gameOver(test.machine, game));

  ASSERT_EQ(palettesAtReads.size(), 4u);
  EXPECT_EQ(palettesAtReads[0], asPlayLeftIt);
  // Reads 2 and 4 follow the first and second rotation of the cycling.
  for (int rotations = 1; rotations <= 2; ++rotations) {
    // Reads count from 1 and the vector from 0, so reads 2 and 4 are at indexes 1 and 3.
    const Palette& shown = palettesAtReads[2 * rotations - 1];
    const PaletteRecords expected = rotated(recordsAsPlayLeftThem, rotations);
    for (int i = 0; i < 256; ++i) {
      const bool lettering = i >= colour::kLetteringFirst && i <= colour::kLetteringLast;
      EXPECT_EQ(shown[i], lettering ? rgbOf(expected.lettering(i)) : asPlayLeftIt[i])
          << "after " << rotations << " rotations, entry " << i;
    }
  }
}

TEST_F(GameOverTest, EndsFadedOutOnAClearedTextScreen) {
  test.host.keysBeforeRead[2] = {Keystroke::ofCharacter(' ')};
  finishNow(gameOver(test.machine, game));
  EXPECT_EQ(test.machine.screenMode(), ScreenMode::kText);
  for (const Rgb6& entry : test.screen().palette()) ASSERT_EQ(entry, Rgb6{});
  for (std::uint8_t pixel : test.screen().pixels()) ASSERT_EQ(pixel, 0);
  // One fade out of play, one into the credits and one out of them, 64 pictures each; nothing else
  // may add to the count.
  EXPECT_EQ(test.host.presentedPictures, 3 * 64);
}

}  // namespace
}  // namespace crunchlet
