/*
 * Checks the side panel to the right of the maze: its headings, the two figures, the level markers
 * and the life icons. Most tests first fill an area with a junk colour, so a pixel left unpainted
 * can be told from one painted black, and painting outside the area shows as well. The expected
 * pictures are built here from the font's glyphs, the marker's rings or the player sprite, then
 * compared pixel by pixel. Markers and icons share one layout check.
 */
#include "panel/status_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "actors/sprites.h"
#include "machine/drawing.h"
#include "machine/font.h"
#include "palette/colours.h"
#include "support/glyph.h"
#include "support/hosts/test_host.h"

namespace crunchlet {
namespace {

using test_support::glyphPixel;

// A colour that none of the expected panel pictures contain.
constexpr int kJunk = 7;

class StatusPanel : public ::testing::Test {
 protected:
  Screen& screen() { return test.screen(); }
  void fill(int x1, int y1, int x2, int y2, int colour) {
    drawLine(screen(), x1, y1, x2, y2, colour, LineKind::kFilledBox);
  }

  test_support::TestMachine test;
  Game game;
};

// A heading's text and the pixel row where its enlarged copy begins.
struct Heading {
  std::string_view text;
  int top;
};
constexpr Heading kHeadings[] = {
    {"Hi-Score:", 12}, {"Score:", 36},       {"Level:", 60},
    {"Lives:", 99},    {"crunchlet@e", 161}, {"xample.org", 169},
};

// What stays of the headings, each printed over the one before at the same place.
std::string hiddenLine() {
  std::string line;
  for (const Heading& heading : kHeadings) {
    const std::string_view text = heading.text;
    // Lines only grow: a shorter heading replaces the front and leaves the tail of a longer one.
    // The last heading has ten characters, so the eleventh of the one before it, an e, stays
    // visible.
    if (line.size() < text.size()) line.resize(text.size(), ' ');
    line.replace(0, text.size(), text);
  }
  return line;
}

// False outside the line. The test for u >= 0 has to come first, because -1 / 8 is 0 and would
// pick the first character.
bool textPixel(const std::string& line, int u, int v) {
  return u >= 0 && u / 8 < static_cast<int>(line.size()) && glyphPixel(line[u / 8], u % 8, v);
}

TEST_F(StatusPanel, HeadingsLeaveOnlyLetteringColoursAndTheHiddenText) {
  fill(0, 0, 319, 199, kJunk);
  drawPanelHeadings(test.machine);
  for (int y = 0; y < kScreenHeight; ++y) {
    EXPECT_EQ(screen().readPixel(200, y), kJunk) << "the maze side is left alone, row " << y;
    for (int x = 201; x < kScreenWidth; ++x) {
      const int pixel = screen().readPixel(x, y);
      const bool lettering = pixel >= colour::kLetteringFirst && pixel <= colour::kLetteringLast;
      const bool hidden = pixel == colour::kHiddenText && y < 8;
      EXPECT_TRUE(pixel == 0 || lettering || hidden) << pixel << " at " << x << ", " << y;
    }
  }
}

TEST_F(StatusPanel, HeadingsAreTheHiddenTextSlantedAndBandedByRow) {
  drawPanelHeadings(test.machine);
  // Every pixel at x >= 201: the hidden line in its top text row, the six headings below it.
  int expected[kScreenHeight][kScreenWidth] = {};
  const std::string finalLine = hiddenLine();
  for (int v = 0; v < 8; ++v) {
    // Column 208 is the left edge of text column 27, where the hidden line begins.
    for (int x = 208; x < kScreenWidth; ++x) {
      if (textPixel(finalLine, x - 208, v)) expected[v][x] = colour::kHiddenText;
    }
  }
  for (std::size_t k = 0; k < std::size(kHeadings); ++k) {
    const std::string text(kHeadings[k].text);
    for (int v = 0; v < 8; ++v) {
      for (int u = 0; u < 8 * static_cast<int>(text.size()); ++u) {
        // Each row moves one pixel further left than the one above, which gives the slant. The
        // colour starts one place later for each heading and wraps after eight: heading 1 in row 7
        // has (1 + 7) % 8 = 0, the first colour.
        if (textPixel(text, u, v)) {
          expected[kHeadings[k].top + v][216 + u - v] =
              colour::kLetteringFirst + static_cast<int>((k + v) % 8);
        }
      }
    }
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 201; x < kScreenWidth; ++x) {
      ASSERT_EQ(screen().readPixel(x, y), expected[y][x]) << "at " << x << ", " << y;
    }
  }
}

// One figure to show and what it must leave: the nine characters, and the text cursor's row and
// column afterwards.
struct FigureCase {
  void (*show)(Machine&, const GameState&);
  float value;
  int row;
  const char* cells;  // the nine character cells from column 29
  int rowAfter, columnAfter;
};

TEST_F(StatusPanel, FiguresAreRightAlignedInNineCellsFromColumn29) {
  const FigureCase cases[] = {
      {showHiScore, 20000.0f, 4, "   20,000", 4, 38},
      {showScore, 1234567.0f, 7, "1,234,567", 8, 1},  // the score ends its line
      {showScore, 0.0f, 7, "        0", 8, 1},
  };
  for (const FigureCase& c : cases) {
    // With junk underneath, the leading spaces have to be painted black to pass; skipping them
    // would leave the old colour.
    fill(201, 0, 319, 199, kJunk);
    GameState state;
    state.hiScore = state.score = c.value;
    c.show(test.machine, state);
    for (int cell = 0; cell < 9; ++cell) {
      for (int v = 0; v < 8; ++v) {
        for (int u = 0; u < 8; ++u) {
          const int expected = glyphPixel(c.cells[cell], u, v) ? colour::kPanelFigures : 0;
          // Text rows and columns count from 1 and cells are eight pixels wide: column 29 begins
          // at x = 224, row 4 at y = 24.
          ASSERT_EQ(screen().readPixel(224 + 8 * cell + u, 8 * (c.row - 1) + v), expected)
              << "\"" << c.cells << "\" cell " << cell;
        }
      }
    }
    EXPECT_EQ(test.machine.text().row(), c.rowAfter) << c.cells;
    EXPECT_EQ(test.machine.text().column(), c.columnAfter) << c.cells;
  }
}

// What an area of the panel should hold: `count` squares of `size` pixels, ten pixels apart,
// ten to a row, the first at (210, top), black elsewhere; around the area the junk stays.
template <typename Thing>
void expectRowsOfTen(const Screen& screen, int top, int bottom, int count, int size,
                     Thing thingPixel) {
  // Five rows above and below the area are checked as well, so a caller must have filled at least
  // that much with junk beforehand.
  for (int y = top - 5; y <= bottom + 5; ++y) {
    for (int x = 201; x < kScreenWidth; ++x) {
      int expected = x >= 209 && y >= top && y <= bottom ? 0 : kJunk;
      for (int n = 0; n < count; ++n) {
        // The eleventh thing, n = 10, wraps to x = 210 and lies ten pixels below the first.
        const int dx = x - (210 + 10 * (n % 10));
        const int dy = y - (top + 10 * (n / 10));
        if (dx >= 0 && dx < size && dy >= 0 && dy < size) expected = thingPixel(dx, dy);
      }
      ASSERT_EQ(screen.readPixel(x, y), expected) << "count " << count << " at " << x << ", " << y;
    }
  }
}

// The colour follows from the distance to the nearest edge of the 5 by 5 square: 0 on the rim, 1
// on the ring inside it, 2 at the centre.
int markerPixel(int dx, int dy) {
  const int ring = std::min(std::min(dx, 4 - dx), std::min(dy, 4 - dy));
  const int colours[] = {colour::kPellet, colour::kMarkerInnerRing, colour::kPowerPellet};
  return colours[ring];
}

TEST_F(StatusPanel, OneMarkerPerLevelUpToTwentyWithTheCountCappedAt19) {
  struct Case {
    // The markers number one more than the capped count. From 20 on, the cap is also written back
    // to the state, so 25 becomes 19 and shows 20 markers.
    int levelCount, keptCount, markers;
  } const cases[] = {{0, 0, 1}, {9, 9, 10}, {10, 10, 11}, {19, 19, 20}, {20, 19, 20}, {25, 19, 20}};
  for (const Case& c : cases) {
    fill(201, 65, 319, 100, kJunk);
    GameState state;
    state.levelCount = c.levelCount;
    showLevelMarkers(test.machine, state);
    EXPECT_EQ(state.levelCount, c.keptCount);
    expectRowsOfTen(screen(), 75, 90, c.markers, 5, markerPixel);
  }
}

TEST_F(StatusPanel, OneIconPerLifeIncludingTheOneInPlay) {
  // The sprites have to be built first, because both the panel and the expected picture take the
  // icon from them.
  buildPlayerSprites(test.machine, game);
  const ImageBuffer& icon = game.playerSprites.left;
  struct Case {
    int lives, icons;
  } const cases[] = {{2, 3}, {9, 10}, {10, 11}, {39, 40}, {-1, 0}};
  // The number of icons is lives + 1, so 39 lives fill four rows of ten. At -1 no icon is drawn,
  // yet the area must still be cleared to black.
  for (const Case& c : cases) {
    fill(201, 105, 319, 155, kJunk);
    game.state.lives = c.lives;
    showLives(test.machine, game);
    expectRowsOfTen(screen(), 110, 150, c.icons, 9,
                    [&](int dx, int dy) { return icon.pixel(dx, dy); });
  }
}

}  // namespace
}  // namespace crunchlet
