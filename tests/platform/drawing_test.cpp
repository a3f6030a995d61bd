/*
 * Checks drawLine by comparing whole sets of points, so a missing pixel and a stray one both fail
 * a test. The pixels drawn on a fresh Screen are gathered by colour, and the expected ones come
 * from a condition on x and y or from a written list. The cases cover clipping at the screen's
 * edges, corners and ends given in either order, the exact steps of sloped lines and the range of
 * colours.
 */
#include "platform/drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace crunchlet {
namespace {

// Must differ from the colour of a fresh Screen and fit in eight bits, or the search for drawn
// pixels finds the background or nothing.
constexpr int kInk = 7;
using Point = std::pair<int, int>;

std::set<Point> pixelsOfColour(const Screen& screen, int colour) {
  std::set<Point> found;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (screen.readPixel(x, y) == colour) found.insert({x, y});
    }
  }
  return found;
}

// Asks only about points on the screen, so a condition may leave out the screen's own limits: y ==
// 10 alone stands for a whole row.
std::set<Point> pointsWhere(const std::function<bool(int, int)>& inside) {
  std::set<Point> points;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (inside(x, y)) points.insert({x, y});
    }
  }
  return points;
}

std::set<Point> lineOnBlank(int x1, int y1, int x2, int y2, LineKind kind) {
  Screen screen;
  drawLine(screen, x1, y1, x2, y2, kInk, kind);
  return pixelsOfColour(screen, kInk);
}

TEST(DrawLine, FilledBoxOverTheWholeScreenBlackensIt) {
  Screen screen;
  // Ink goes down first, so the zeros counted below come from the second box and not from the
  // blank screen.
  drawLine(screen, 0, 0, 319, 199, kInk, LineKind::kFilledBox);
  drawLine(screen, 0, 0, 320, 200, 0, LineKind::kFilledBox);
  EXPECT_EQ(pixelsOfColour(screen, 0).size(), std::size_t{kScreenWidth * kScreenHeight});
}

TEST(DrawLine, FilledBoxesKeepTheirOnScreenPart) {
  struct Case {
    int x1, y1, x2, y2;
    int left, top, right, bottom;  // expected, inclusive
  };
  const Case cases[] = {
      {209, 75, 320, 90, 209, 75, 319, 90},
      {320, 90, 209, 75, 209, 75, 319, 90},  // corners in the other order
      {-5, -5, 2, 3, 0, 0, 2, 3},
      {4, 4, 4, 4, 4, 4, 4, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lineOnBlank(c.x1, c.y1, c.x2, c.y2, LineKind::kFilledBox),
              pointsWhere([&](int x, int y) {
                return x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
              }))
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(DrawLine, BoxesEntirelyOffTheScreenDrawNothing) {
  for (LineKind kind : {LineKind::kLine, LineKind::kBox, LineKind::kFilledBox}) {
    EXPECT_TRUE(lineOnBlank(-10, -10, -1, -1, kind).empty());
    // Row 5 is on the screen and only x is outside. With pixels stored row by row, an unchecked x
    // of 320 would land at column 0 of row 6.
    EXPECT_TRUE(lineOnBlank(320, 5, 400, 5, kind).empty());
  }
}

TEST(DrawLine, BoxDrawsTheFourEdgesOnly) {
  EXPECT_EQ(lineOnBlank(6, 8, 2, 3, LineKind::kBox), pointsWhere([](int x, int y) {
              const bool inSpan = x >= 2 && x <= 6 && y >= 3 && y <= 8;
              return inSpan && (x == 2 || x == 6 || y == 3 || y == 8);
            }));
  // Partly off the screen only the left and top edges show.
  EXPECT_EQ(lineOnBlank(310, 190, 330, 210, LineKind::kBox), pointsWhere([](int x, int y) {
              // The right and bottom edges must vanish: moving the corners onto the screen before
              // drawing would give false edges at x 319 and y 199.
              return (y == 190 && x >= 310) || (x == 310 && y >= 190);
            }));
}

TEST(DrawLine, StraightLinesSetEveryPixelBetweenTheirEnds) {
  struct Case {
    int x1, y1, x2, y2;
    std::function<bool(int, int)> expected;
  };
  const Case cases[] = {
      {5, 5, 5, 5, [](int x, int y) { return x == 5 && y == 5; }},
      {10, 3, 0, 3, [](int x, int y) { return y == 3 && x <= 10; }},
      {7, 9, 7, 2, [](int x, int y) { return x == 7 && y >= 2 && y <= 9; }},
      {-5, 10, 400, 10, [](int, int y) { return y == 10; }},
      {7, -3, 7, 250, [](int x, int) { return x == 7; }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lineOnBlank(c.x1, c.y1, c.x2, c.y2, LineKind::kLine), pointsWhere(c.expected))
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(DrawLine, SlopedLinesStepToTheNextRowEarly) {
  struct Case {
    int x1, y1, x2, y2;
    std::set<Point> expected;
  };
  // One row in four columns changes row at x 1, not halfway along. Three rows in eight change at x
  // 1, 4 and 6.
  const Case cases[] = {
      {0, 0, 4, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {4, 1, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},  // drawn from the left end
      {0, 4, 4, 3, {{0, 4}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}},
      {0, 0, 1, 4, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {0, 0, 8, 3, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 3}}},
      {13, 7, 10, 10, {{10, 10}, {11, 9}, {12, 8}, {13, 7}}},
      {10, 10, 13, 13, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lineOnBlank(c.x1, c.y1, c.x2, c.y2, LineKind::kLine), c.expected)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(DrawLine, ColourKeepsItsLowEightBits) {
  Screen screen;
  // 0x105 is 261, which leaves 5 once the higher bits are dropped. The second line slopes, so the
  // rule is checked for level and sloped lines.
  drawLine(screen, 1, 1, 3, 1, 0x105, LineKind::kLine);
  drawLine(screen, 1, 2, 3, 5, 0x106, LineKind::kLine);
  EXPECT_EQ(screen.readPixel(2, 1), 5);
  EXPECT_EQ(screen.readPixel(1, 2), 6);
}

}  // namespace
}  // namespace crunchlet
