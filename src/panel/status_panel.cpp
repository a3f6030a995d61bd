// The status panel: headings read back and slanted, scores, level markers and life icons.
#include "panel/status_panel.h"

#include <string_view>
#include <vector>

#include "machine/drawing.h"
#include "machine/image.h"
#include "machine/text.h"
#include "palette/colours.h"

namespace crunchlet {

namespace {

struct Heading {
  std::string_view text;
  int top;  // pixel row of the slanted copy
};

// The last two lines together show the contact address crunchlet@example.org.
constexpr Heading kHeadings[] = {
    {"Hi-Score:", 12}, {"Score:", 36},       {"Level:", 60},
    {"Lives:", 99},    {"crunchlet@e", 161}, {"xample.org", 169},
};

// Every heading is printed here, hidden, and read back from here.
constexpr int kHiddenRow = 1;
constexpr int kHiddenColumn = 27;
constexpr int kReadBackLeft = 207;  // one pixel left of the printed text

constexpr int kFiguresColumn = 29;
constexpr int kHiScoreRow = 4;
constexpr int kScoreRow = 7;

constexpr int kMaxLevelCount = 19;  // two rows of ten markers
constexpr int kMarkerRings = 5;     // the boxes of a marker shrink one pixel a side each

// Markers and icons stand ten pixels apart, ten to a row, a row every ten pixels.
class PanelRowCursor {
 public:
  PanelRowCursor(int x, int y) : x_(x), y_(y) {}
  void advance() {
    x_ += 10;
    if (x_ > 300) {
      x_ = 210;
      y_ += 10;
    }
  }
  int x() const { return x_; }
  int y() const { return y_; }

 private:
  int x_;
  int y_;
};

void clearArea(Screen& screen, int left, int top, int right, int bottom) {
  drawLine(screen, left, top, right, bottom, colour::kFloor, LineKind::kFilledBox);
}

// The area from `top` to `bottom` cleared, then items 0..lastItem drawn from its top (none
// when lastItem is below 0).
template <typename DrawAt>
void redrawPanelRows(Screen& screen, int top, int bottom, int lastItem, DrawAt drawAt) {
  clearArea(screen, 209, top, 320, bottom);
  PanelRowCursor place(200, top);
  for (int item = 0; item <= lastItem; ++item) {
    place.advance();
    drawAt(place.x(), place.y());
  }
}

// The hidden line from x 207, a column left of the printed heading, to its last column, and
// a row below it: both extra strips are always empty.
std::vector<int> readBackHeading(const Screen& screen, int lastColumn) {
  std::vector<int> grid((lastColumn + 1) * (kCharacterSize + 1));
  for (int r = 0; r <= kCharacterSize; ++r) {
    for (int c = 0; c <= lastColumn; ++c) {
      grid[r * (lastColumn + 1) + c] = screen.readPixel(kReadBackLeft + c, r);
    }
  }
  return grid;
}

// Each row moves right by 8 - r, so the lettering leans; the colour counter runs on from
// row to row and from heading to heading, which makes the colour bands move down the panel.
void plotSlanted(Screen& screen, const std::vector<int>& grid, int lastColumn, int top,
                 int& rowColour) {
  for (int r = 0; r <= kCharacterSize; ++r) {
    rowColour = rowColour % 8 + 1;
    const int slant = 8 - r;
    for (int c = 0; c <= lastColumn; ++c) {
      if (grid[r * (lastColumn + 1) + c] != 0) {
        screen.plot(kReadBackLeft + c + slant, top + r, colour::kLetteringBase + rowColour);
      }
    }
  }
}

void printFigure(Machine& machine, int row, float value, LineEnd lineEnd) {
  TextWriter& text = machine.text();
  text.setColour(colour::kPanelFigures);
  text.setPosition(row, kFiguresColumn);
  text.printNumber(value, lineEnd);
}

void drawMarker(Screen& screen, int x, int y) {
  // Past the centre the corners cross and the boxes grow again, painting over the first
  // ones: rings 255 and 254, centre 253.
  for (int d = 0; d < kMarkerRings; ++d) {
    drawLine(screen, x + d, y + d, x + 4 - d, y + 4 - d, colour::kMarkerFirstSquare + d,
             LineKind::kBox);
  }
}

}  // namespace

void drawPanelHeadings(Machine& machine) {
  Screen& screen = machine.screen();
  TextWriter& text = machine.text();
  clearArea(screen, 201, 0, 320, 200);
  int rowColour = 0;
  for (const Heading& heading : kHeadings) {
    const int lastColumn = kCharacterSize * static_cast<int>(heading.text.size());
    text.setColour(colour::kHiddenText);
    text.setPosition(kHiddenRow, kHiddenColumn);
    text.print(heading.text, LineEnd::kNo);
    plotSlanted(screen, readBackHeading(screen, lastColumn), lastColumn, heading.top, rowColour);
  }
}

void showHiScore(Machine& machine, const GameState& state) {
  printFigure(machine, kHiScoreRow, state.hiScore, LineEnd::kNo);
}

void showScore(Machine& machine, const GameState& state) {
  printFigure(machine, kScoreRow, state.score, LineEnd::kYes);
}

void showLevelMarkers(Machine& machine, GameState& state) {
  if (state.levelCount > kMaxLevelCount) state.levelCount = kMaxLevelCount;
  Screen& screen = machine.screen();
  redrawPanelRows(screen, 75, 90, state.levelCount,
                  [&](int x, int y) { drawMarker(screen, x, y); });
}

void showLives(Machine& machine, Game& game) {
  game.state.livesShown = game.state.lives;
  Screen& screen = machine.screen();
  redrawPanelRows(screen, 110, 150, game.state.lives, [&](int x, int y) {
    drawImage(screen, x, y, game.playerSprites.left, ImageAction::kXor);
  });
}

}  // namespace crunchlet
