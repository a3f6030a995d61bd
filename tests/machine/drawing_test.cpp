/*
 * Checks the drawing primitives (lines, boxes, circles, arcs and flood fills) pixel by pixel on
 * small in-memory screens. A test draws on a Screen, then compares what came out with one of three
 * kinds of expectation: a set of points, a nine by nine text picture around a centre, or a second
 * screen's whole pixel buffer. The helpers near the top turn a screen into the first two kinds and
 * are shared by the later tests. The last tests combine the primitives, outline first and then the
 * fill, because the fill relies on a closed border being there already.
 */
#include "machine/drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "machine/errors.h"

namespace crunchlet {
namespace {

// Must differ from 0, the colour of a new Screen, or drawn pixels could not be told from blank
// ones.
constexpr int kInk = 7;
using Point = std::pair<int, int>;

// Reads the whole screen rather than the area a shape should cover, so a stray pixel anywhere
// makes the set differ.
std::set<Point> pixelsOfColour(const Screen& screen, int colour) {
  std::set<Point> found;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (screen.readPixel(x, y) == colour) found.insert({x, y});
    }
  }
  return found;
}

// The predicate is asked about on-screen points only, so an expectation needs no clipping of its
// own: y == 10 stands for the 320 points of that row.
std::set<Point> pointsWhere(const std::function<bool(int, int)>& inside) {
  std::set<Point> points;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (inside(x, y)) points.insert({x, y});
    }
  }
  return points;
}

// Gives every call a new blank screen, so that cases in a table cannot affect each other.
std::set<Point> lineOnBlank(int x1, int y1, int x2, int y2, LineKind kind) {
  Screen screen;
  drawLine(screen, x1, y1, x2, y2, kInk, kind);
  return pixelsOfColour(screen, kInk);
}

// The screen is inked first, since black on a blank screen would prove nothing. The black box ends
// at 320, 200, one past the last column and row, and must still cover everything up to 319, 199.
TEST(DrawLine, FilledBoxOverTheWholeScreenBlackensIt) {
  Screen screen;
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

// Column 320 is the first one off the right side, so a start there catches a clip that is off by
// one. With both y values 5, the second call also gives the box kinds no height.
TEST(DrawLine, BoxesEntirelyOffTheScreenDrawNothing) {
  for (LineKind kind : {LineKind::kLine, LineKind::kBox, LineKind::kFilledBox}) {
    EXPECT_TRUE(lineOnBlank(-10, -10, -1, -1, kind).empty());
    EXPECT_TRUE(lineOnBlank(320, 5, 400, 5, kind).empty());
  }
}

// The corners come bottom right first and must be put in order. The box spans 5 columns and 6
// rows, 30 points, of which the 3 x 4 inside stays blank, leaving 18.
TEST(DrawLine, BoxDrawsTheFourEdgesOnly) {
  EXPECT_EQ(lineOnBlank(6, 8, 2, 3, LineKind::kBox), pointsWhere([](int x, int y) {
              const bool inSpan = x >= 2 && x <= 6 && y >= 3 && y <= 8;
              return inSpan && (x == 2 || x == 6 || y == 3 || y == 8);
            }));
  // Partly off the screen only the left and top edges show.
  EXPECT_EQ(lineOnBlank(310, 190, 330, 210, LineKind::kBox), pointsWhere([](int x, int y) {
              return (y == 190 && x >= 310) || (x == 310 && y >= 190);
            }));
}

// The cases run in both directions and past both sides of the screen. From -5 to 400 in row 10 the
// whole row is set and nothing wraps into a neighbouring one.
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

// 0x105 is 256 + 5, so 5 is stored. One line is level and the other sloped, so the rule is checked
// for both.
TEST(DrawLine, ColourKeepsItsLowEightBits) {
  Screen screen;
  drawLine(screen, 1, 1, 3, 1, 0x105, LineKind::kLine);
  drawLine(screen, 1, 2, 3, 5, 0x106, LineKind::kLine);
  EXPECT_EQ(screen.readPixel(2, 1), 5);
  EXPECT_EQ(screen.readPixel(1, 2), 6);
}

// The 9 x 9 square about (cx, cy) as text: '.' for 0 and the given letter for each colour.
using Picture = std::vector<std::string>;

Picture pictureAround(const Screen& screen, int cx, int cy,
                      const std::vector<std::pair<int, char>>& letters) {
  Picture rows;
  for (int dy = -4; dy <= 4; ++dy) {
    std::string row;
    for (int dx = -4; dx <= 4; ++dx) {
      const int pixel = screen.readPixel(cx + dx, cy + dy);
      // A colour without a letter shows as '?', which no expected picture contains, so an
      // unexpected colour fails the comparison instead of passing for blank.
      char shown = pixel == 0 ? '.' : '?';
      for (auto [colour, letter] : letters) {
        if (pixel == colour) shown = letter;
      }
      row += shown;
    }
    rows.push_back(row);
  }
  return rows;
}

// The centre is far enough from every side that the nine by nine square lies wholly on the screen.
constexpr int kCx = 95;
constexpr int kCy = 105;

Picture inkAround(const Screen& screen) {
  return pictureAround(screen, kCx, kCy, {{kInk, '#'}});
}

// Must stay nine characters long, the width of the rows that pictureAround builds.
const std::string kBlankRow = ".........";

// Heights are scaled by 213 / 256, so the rings are not as tall as they are wide. Radius 3 reaches
// 3 columns to each side but 3 * 213 / 256 = 2.5, just under, so 2 rows up and down; radius 2
// gives 1.66 and also reaches 2 rows.
TEST(DrawCircle, SmallRadiiGiveTheirRings) {
  struct Case {
    float radius;
    Picture expected;
  };
  const Case cases[] = {
      {0.0f,
       {kBlankRow, kBlankRow, kBlankRow, kBlankRow, "....#....", kBlankRow, kBlankRow, kBlankRow,
        kBlankRow}},
      {2.0f,
       {kBlankRow, kBlankRow, "...###...", "..#...#..", "..#...#..", "..#...#..", "...###...",
        kBlankRow, kBlankRow}},
      {3.0f,
       {kBlankRow, kBlankRow, "..#####..", ".#.....#.", ".#.....#.", ".#.....#.", "..#####..",
        kBlankRow, kBlankRow}},
  };
  for (const Case& c : cases) {
    Screen screen;
    drawCircle(screen, kCx, kCy, c.radius, kInk);
    EXPECT_EQ(inkAround(screen), c.expected) << "radius " << c.radius;
    // The two counts add up to the whole screen, so no pixel outside the square has a third colour
    // either.
    EXPECT_EQ(pixelsOfColour(screen, 0).size() + pixelsOfColour(screen, kInk).size(),
              std::size_t{kScreenWidth * kScreenHeight});
  }
}

// Ties go to the even neighbour: 2.5 draws as 2 but 3.5 as 4. The other two cases, 2.6 and 1.4,
// are ordinary rounding.
TEST(DrawCircle, RadiusIsRoundedToTheNearestEvenOnTies) {
  struct Case {
    float radius, same;
  };
  for (const Case& c :
       {Case{0.5f, 0.0f}, Case{2.5f, 2.0f}, Case{3.5f, 4.0f}, Case{2.6f, 3.0f}, Case{1.4f, 1.0f}}) {
    Screen rounded;
    Screen whole;
    drawCircle(rounded, kCx, kCy, c.radius, kInk);
    drawCircle(whole, kCx, kCy, c.same, kInk);
    EXPECT_TRUE(rounded.pixels() == whole.pixels()) << c.radius;
  }
}

// With its centre in the corner, only a quarter of the circle is on the screen. Rows 82 and 84
// must be blank in column 0, which pins the scaled height to exactly 83.
TEST(DrawCircle, LargeCirclesKeepTheAspectAndAreClipped) {
  Screen screen;
  drawCircle(screen, 0, 0, 100.0f, kInk);
  EXPECT_EQ(screen.readPixel(100, 0), kInk);
  EXPECT_EQ(screen.readPixel(0, 83), kInk);  // 100 * 213 / 256 rounded
  EXPECT_EQ(screen.readPixel(0, 84), 0);
  EXPECT_EQ(screen.readPixel(0, 82), 0);
}

TEST(DrawCircle, BadRadiiStopTheProgram) {
  Screen screen;
  // Returns the error's text, or an empty string when the call went through, so legal and illegal
  // radii can be checked in the same way.
  const auto message = [&](float radius) -> std::string {
    try {
      drawCircle(screen, kCx, kCy, radius, kInk);
    } catch (const MachineError& error) {
      return error.what();
    }
    return "";
  };
  EXPECT_EQ(message(-1.0f), "Illegal function call");
  // Would round to 0, a legal radius, so the sign has to be tested before rounding.
  EXPECT_EQ(message(-0.25f), "Illegal function call");
  // The limit applies after rounding: 32767.5 is a tie that goes to 32768, one more than a signed
  // 16-bit number holds, while 32767.4 becomes 32767 and is accepted.
  EXPECT_EQ(message(32767.5f), "Overflow");
  EXPECT_EQ(message(40000.0f), "Overflow");
  EXPECT_EQ(message(32767.4f), "");  // wholly off the screen but legal
  EXPECT_EQ(message(0.0f), "");
}

TEST(DrawArc, AnglesBeyondAFullTurnStopTheProgram) {
  Screen screen;
  // The very next float above a full turn, so the test fails if the limit has any slack. Either
  // angle may break it, and a minus sign does not exempt it; exactly a full turn is legal with
  // both signs.
  const float justOver = std::nextafter(6.2831855f, 7.0f);
  EXPECT_THROW(drawArc(screen, kCx, kCy, 3.0f, kInk, justOver, 1.0f), MachineError);
  EXPECT_THROW(drawArc(screen, kCx, kCy, 3.0f, kInk, 1.0f, -justOver), MachineError);
  EXPECT_THROW(drawArc(screen, kCx, kCy, -3.0f, kInk, 1.0f, 2.0f), MachineError);
  EXPECT_NO_THROW(drawArc(screen, kCx, kCy, 3.0f, kInk, -6.2831855f, 6.2831855f));
}

struct ArcCase {
  const char* what;
  // In radians. A minus sign marks an end that also gets a radius line; the position is the angle
  // without the sign.
  float start, end;
  Picture expected;
};

void expectArcsOfRadius3(const std::vector<ArcCase>& cases) {
  for (const ArcCase& c : cases) {
    Screen screen;
    drawArc(screen, kCx, kCy, 3.0f, kInk, c.start, c.end);
    EXPECT_EQ(inkAround(screen), c.expected) << c.what;
  }
}

// The four open mouths of the player: both angles negative, so each end of the arc gets a
// radius line from the first point at its position to the centre.
TEST(DrawArc, PlayerMouthsGetRadiusLinesAtBothEnds) {
  // Angles grow anticlockwise from the right, and the arc runs that way from start to end. For
  // "up" it goes from 135 degrees through left, bottom and right to 45 degrees, leaving the gap at
  // the top.
  const float pi = 3.141593f;
  expectArcsOfRadius3({
      {"up",
       -(pi * 0.75f),
       -(pi / 4.0f),
       {kBlankRow, kBlankRow, "..#...#..", ".#.#.#.#.", ".#..#..#.", ".#.....#.", "..#####..",
        kBlankRow, kBlankRow}},
      {"left",
       -((2.0f * pi) * 0.6f),
       -(pi * 0.75f),
       {kBlankRow, kBlankRow, "..#####..", "...#...#.", "....#..#.", "...#...#.", "..#####..",
        kBlankRow, kBlankRow}},
      {"down",
       -((2.0f * pi) * 0.9f),
       -((2.0f * pi) * 0.6f),
       {kBlankRow, kBlankRow, "..#####..", ".#.....#.", ".#..#..#.", ".#.#.#.#.", "..#...#..",
        kBlankRow, kBlankRow}},
      {"right",
       -(pi * 0.3f),
       -((2.0f * pi) * 0.9f),
       {kBlankRow, kBlankRow, "..#####..", ".#...#...", ".#..#....", ".#...#...", "..#####..",
        kBlankRow, kBlankRow}},
  });
}

// When the end is smaller than the start, the arc runs on past the full turn. In the last case the
// radius line joins (3, -1) to the centre and changes row right after the centre, as the sloped
// lines above do.
TEST(DrawArc, StartAndEndChooseTheShortOrTheLongWay) {
  expectArcsOfRadius3({
      {"short arc from 0.5 to 1.0",
       0.5f,
       1.0f,
       {kBlankRow, kBlankRow, "......#..", ".......#.", kBlankRow, kBlankRow, kBlankRow, kBlankRow,
        kBlankRow}},
      {"long arc from 1.0 to 0.5, both ends included",
       1.0f,
       0.5f,
       {kBlankRow, kBlankRow, "..#####..", ".#.....#.", ".#.....#.", ".#.....#.", "..#####..",
        kBlankRow, kBlankRow}},
      {"equal ends, one marked: both are, and only the radius line is left",
       0.5f,
       -0.5f,
       {kBlankRow, kBlankRow, kBlankRow, ".....###.", "....#....", kBlankRow, kBlankRow, kBlankRow,
        kBlankRow}},
  });
}

TEST(FloodFill, FillsTheInsideOfARing) {
  Screen screen;
  drawCircle(screen, kCx, kCy, 3.0f, kInk);
  floodFill(screen, kCx, kCy, kInk, kInk);
  // 5 + 7 + 7 + 7 + 5 pixels, counted over the whole screen, so a fill that leaked out of the ring
  // would show.
  EXPECT_EQ(pixelsOfColour(screen, kInk).size(), std::size_t{31});
  EXPECT_EQ(inkAround(screen), (Picture{kBlankRow, kBlankRow, "..#####..", ".#######.", ".#######.",
                                        ".#######.", "..#####..", kBlankRow, kBlankRow}));
}

TEST(FloodFill, SeedsOnTheBorderOrOffTheScreenChangeNothing) {
  Screen screen;
  drawCircle(screen, kCx, kCy, 3.0f, kInk);
  const Pixels before = screen.pixels();
  floodFill(screen, kCx + 3, kCy, kInk, kInk);
  floodFill(screen, -1, 10, kInk, kInk);
  floodFill(screen, 10, 200, kInk, kInk);
  EXPECT_TRUE(screen.pixels() == before);
}

TEST(FloodFill, ADiagonalGapHoldsTheFill) {
  Screen screen;
  // The first corner is repeated at the end so that four lines close the diamond. Its sides touch
  // only diagonally from pixel to pixel, so the fill may move sideways, up and down but never
  // between two diagonal neighbours.
  const int corners[][2] = {{45, 50}, {50, 45}, {55, 50}, {50, 55}, {45, 50}};
  for (int i = 0; i < 4; ++i) {
    drawLine(screen, corners[i][0], corners[i][1], corners[i + 1][0], corners[i + 1][1], kInk,
             LineKind::kLine);
  }
  floodFill(screen, 50, 50, kInk, kInk);
  EXPECT_EQ(pixelsOfColour(screen, kInk),
            pointsWhere([](int x, int y) { return std::abs(x - 50) + std::abs(y - 50) <= 5; }));
}

// The fill has the border's own colour, so the expected set is the wall at x = 100 together with
// everything to its left.
TEST(FloodFill, StopsAtTheScreenEdgeAndTheBorderOnly) {
  Screen screen;
  drawLine(screen, 100, 0, 100, 199, kInk, LineKind::kLine);
  floodFill(screen, 10, 10, kInk, kInk);
  EXPECT_EQ(pixelsOfColour(screen, kInk), pointsWhere([](int x, int) { return x <= 100; }));
}

// A plain breadth-first search over 4-neighbours, the definition of the region.
std::set<Point> reachable(const Screen& screen, Point seed, int border) {
  // The seed is taken in without a look at its colour, so the caller must pass one that is on the
  // screen and not a border pixel.
  std::set<Point> region{seed};
  std::queue<Point> frontier;
  frontier.push(seed);
  while (!frontier.empty()) {
    const auto [x, y] = frontier.front();
    frontier.pop();
    for (auto [nx, ny] : {Point{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
      const int pixel = screen.readPixel(nx, ny);
      // A negative reading means off the screen. The insert succeeds only the first time a point
      // is met, so each point is queued once and the search ends.
      if (pixel >= 0 && pixel != border && region.insert({nx, ny}).second) {
        frontier.push({nx, ny});
      }
    }
  }
  return region;
}

TEST(FloodFill, FillsExactlyTheReachableRegionOfATangle) {
  struct Case {
    std::uint32_t seed;
    int percentBorder;
    int fillColour;
  };
  for (const Case& c : {Case{1, 35, kInk}, Case{7, 45, kInk}, Case{3, 30, 3}, Case{9, 40, 3}}) {
    Screen screen;
    std::uint32_t random = c.seed;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        // Unsigned arithmetic wraps, so a seed gives the same tangle on every platform and a
        // failure can be repeated.
        random = random * 1664525u + 1013904223u;
        // A roll from 0 to 99. With 35 percent border, rolls 0 to 34 are border, 35 to 44 get
        // colour 3 and the rest stay 0.
        const int roll = static_cast<int>((random >> 16) % 100);
        // Some open pixels already have the fill colour: the fill must still end.
        screen.plot(x, y, roll < c.percentBorder ? kInk : roll < c.percentBorder + 10 ? 3 : 0);
      }
    }
    // Opens the seed whatever its roll was, as the search needs. This has to come before the
    // region is computed and the screen copied.
    screen.plot(160, 100, 0);
    const std::set<Point> region = reachable(screen, {160, 100}, kInk);
    Screen expected = screen;
    for (auto [x, y] : region) expected.plot(x, y, c.fillColour);
    floodFill(screen, 160, 100, c.fillColour, kInk);
    EXPECT_TRUE(screen.pixels() == expected.pixels())
        << "seed " << c.seed << ", region of " << region.size();
  }
}

// The actor pictures, drawn with the primitives the way the sprite builder draws them.
constexpr int kPlayer = 250;
constexpr int kGhostBody = 240;
constexpr int kGhostFace = 249;

TEST(SpritePictures, PlayerFramesFromArcsAndFills) {
  const float pi = 3.141593f;
  struct Case {
    const char* frame;
    bool open;
    float start, end;
    // Where the fill starts, relative to the centre. In an open frame the centre lies on the
    // radius lines and is itself border, so the seed is one step away from the mouth: for "up"
    // that is one row below.
    int seedDx, seedDy;
    Picture expected;
  };
  const Case cases[] = {
      {"closed",
       false,
       0,
       0,
       0,
       0,
       {kBlankRow, kBlankRow, "..#####..", ".#######.", ".#######.", ".#######.", "..#####..",
        kBlankRow, kBlankRow}},
      {"up",
       true,
       -(pi * 0.75f),
       -(pi / 4.0f),
       0,
       1,
       {kBlankRow, kBlankRow, "..#...#..", ".###.###.", ".#######.", ".#######.", "..#####..",
        kBlankRow, kBlankRow}},
      {"left",
       true,
       -((2.0f * pi) * 0.6f),
       -(pi * 0.75f),
       1,
       0,
       {kBlankRow, kBlankRow, "..#####..", "...#####.", "....####.", "...#####.", "..#####..",
        kBlankRow, kBlankRow}},
      {"down",
       true,
       -((2.0f * pi) * 0.9f),
       -((2.0f * pi) * 0.6f),
       0,
       -1,
       {kBlankRow, kBlankRow, "..#####..", ".#######.", ".#######.", ".###.###.", "..#...#..",
        kBlankRow, kBlankRow}},
      {"right",
       true,
       -(pi * 0.3f),
       -((2.0f * pi) * 0.9f),
       -1,
       0,
       {kBlankRow, kBlankRow, "..#####..", ".#####...", ".####....", ".#####...", "..#####..",
        kBlankRow, kBlankRow}},
  };
  for (const Case& c : cases) {
    Screen screen;
    if (c.open) {
      drawArc(screen, kCx, kCy, 3.0f, kPlayer, c.start, c.end);
    } else {
      drawCircle(screen, kCx, kCy, 3.0f, kPlayer);
    }
    floodFill(screen, kCx + c.seedDx, kCy + c.seedDy, kPlayer, kPlayer);
    EXPECT_EQ(pictureAround(screen, kCx, kCy, {{kPlayer, '#'}}), c.expected) << c.frame;
  }
}

TEST(SpritePictures, GhostFromACircleDotsAndALine) {
  Screen screen;
  const int cx = 95;
  const int cy = 175;
  // The order matters: the face comes after the fill, which stops only at the body colour and
  // would paint over eyes and mouth drawn earlier. Circles of radius 0 are single dots, so the
  // four make two eyes, each two pixels wide.
  drawCircle(screen, cx, cy, 3.0f, kGhostBody);
  floodFill(screen, cx, cy, kGhostBody, kGhostBody);
  for (int eyeDx : {-2, 2, -1, 1}) drawCircle(screen, cx + eyeDx, cy - 1, 0.0f, kGhostFace);
  drawLine(screen, cx - 1, cy + 1, cx + 1, cy + 1, kGhostFace, LineKind::kLine);
  EXPECT_EQ(pictureAround(screen, cx, cy, {{kGhostBody, '#'}, {kGhostFace, 'o'}}),
            (Picture{kBlankRow, kBlankRow, "..#####..", ".#oo#oo#.", ".#######.", ".##ooo##.",
                     "..#####..", kBlankRow, kBlankRow}));
}

}  // namespace
}  // namespace crunchlet
