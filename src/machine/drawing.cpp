// Lines, boxes, circles, arcs and the region fill, by the game's own rules.
#include "machine/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "machine/errors.h"

namespace crunchlet {
namespace {

// Inclusive span [first, last] clipped to [0, limit).
bool clipSpan(int& first, int& last, int limit) {
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  last = std::min(last, limit - 1);
  return first <= last;
}

void fillRect(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  if (!clipSpan(x1, x2, kScreenWidth) || !clipSpan(y1, y2, kScreenHeight)) return;
  const auto value = static_cast<std::uint8_t>(colour);
  for (int y = y1; y <= y2; ++y) std::fill(&screen.at(x1, y), &screen.at(x2, y) + 1, value);
}

// The game's own rule: the error term starts at 4*minor - major, so the minor coordinate
// steps a little earlier than with the midpoint rule.
void drawSlopedLine(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = x2 - x1;
  const int dy = std::abs(y2 - y1);
  const int yStep = y2 > y1 ? 1 : -1;
  const bool xMajor = dy < dx;
  const int major = xMajor ? dx : dy;
  const int minor = xMajor ? dy : dx;
  int x = x1;
  int y = y1;
  int error = 4 * minor - major;
  for (int i = 0; i <= major; ++i) {
    screen.plot(x, y, colour);
    const bool stepMinor = error >= 0;
    error += stepMinor ? 4 * (minor - major) : 4 * minor;
    if (xMajor) {
      ++x;
      if (stepMinor) y += yStep;
    } else {
      y += yStep;
      if (stepMinor) ++x;
    }
  }
}

void drawStraightLine(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  if (x1 == x2 || y1 == y2) {
    fillRect(screen, x1, y1, x2, y2, colour);
  } else {
    drawSlopedLine(screen, x1, y1, x2, y2, colour);
  }
}

void drawBoxOutline(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  fillRect(screen, x1, y2, x2, y2, colour);
  fillRect(screen, x1, y1, x2, y1, colour);
  fillRect(screen, x2, y1, x2, y2, colour);
  fillRect(screen, x1, y1, x1, y2, colour);
}

// Radii are whole pixels; a radius past the 16-bit range overflows.
int roundedRadius(float radius) {
  if (radius < 0) throw illegalFunctionCall();
  const float rounded = std::nearbyint(radius);
  if (!(rounded < 32768.0f)) throw overflow();
  return static_cast<int>(rounded);
}

// Vertical offsets are squeezed by 213/256 so that circles look round on a 4:3 display of
// 320 x 200 pixels.
int aspect(int v) {
  return (213 * v + 128) / 256;
}

// The length of one eighth of the circle, in position units.
int eighthLength(int r) {
  return static_cast<int>(std::nearbyint(static_cast<float>(r) * 0.70710677f));
}

// One point of the circle: its offset from the centre and its position along the circle,
// counted counter-clockwise from the right in units of which one eighth has L.
struct CirclePoint {
  int dx;
  int dy;
  int position;
};

// The midpoint loop, emitting the eight symmetric points of each step in a fixed order (the
// order decides which point at an arc's end becomes its radius line).
template <typename Visit>
void traceCircle(int r, Visit visit) {
  const int L = eighthLength(r);
  int x = 0;
  int y = r;
  int d = 1 - r;
  for (;;) {
    const int ax = aspect(x);
    const int ay = aspect(y);
    visit(CirclePoint{y, -ax, x});
    visit(CirclePoint{-x, -ay, 2 * L + x});
    visit(CirclePoint{-y, ax, 4 * L + x});
    visit(CirclePoint{x, ay, 6 * L + x});
    visit(CirclePoint{x, -ay, 2 * L - x});
    visit(CirclePoint{-y, -ax, 4 * L - x});
    visit(CirclePoint{-x, ay, 6 * L - x});
    visit(CirclePoint{y, ax, 8 * L - x});
    if (x >= y) return;
    if (d >= 0) {
      d -= 2 * y - 2;
      --y;
    }
    d += 2 * x + 3;
    ++x;
  }
}

struct ArcEnd {
  int position;
  bool radiusLine;
  bool radiusLineDrawn = false;
};

// Single precision throughout, like the game's own reals: an angle near an octant boundary
// must land in the same octant as it always did.
ArcEnd arcEnd(float angle, int r) {
  constexpr float kTwoPi = 6.2831855f;
  constexpr float kEighthsPerRadian = 1.2732395f;
  const float theta = std::fabs(angle);
  if (!(theta <= kTwoPi)) throw illegalFunctionCall();
  const int L = eighthLength(r);
  const int octant = static_cast<int>(theta * kEighthsPerRadian);
  const int axis = (octant + 1) / 2;
  const float fromAxis = (axis % 2 == 0 ? std::fabs(std::sin(theta)) : std::fabs(std::cos(theta))) *
                         static_cast<float>(r);
  const float axisPosition = static_cast<float>(2 * axis * L);
  const float position = octant % 2 == 0 ? axisPosition + fromAxis : axisPosition - fromAxis;
  return {static_cast<int>(std::nearbyint(position)), angle < 0};
}

// A scan-line fill: each seed is widened to the whole run of its row, and the rows above and
// below are searched along that run for further seeds. The visited marks keep it finite
// whatever the fill colour is.
class RegionFill {
 public:
  RegionFill(Screen& screen, int fillColour, int borderColour)
      : screen_(screen),
        fill_(static_cast<std::uint8_t>(fillColour)),
        border_(static_cast<std::uint8_t>(borderColour)),
        visited_(kScreenWidth * kScreenHeight, false) {}

  void from(int x, int y) {
    pending_.push_back({x, y});
    while (!pending_.empty()) {
      const auto [seedX, seedY] = pending_.back();
      pending_.pop_back();
      if (open(seedX, seedY)) paintRun(seedX, seedY);
    }
  }

 private:
  bool open(int x, int y) const {
    return !visited_[y * kScreenWidth + x] && screen_.readPixel(x, y) != border_;
  }

  void paintRun(int x, int y) {
    int left = x;
    while (left > 0 && open(left - 1, y)) --left;
    int right = x;
    while (right < kScreenWidth - 1 && open(right + 1, y)) ++right;
    for (int i = left; i <= right; ++i) {
      visited_[y * kScreenWidth + i] = true;
      screen_.at(i, y) = fill_;
    }
    if (y > 0) queueSeeds(left, right, y - 1);
    if (y < kScreenHeight - 1) queueSeeds(left, right, y + 1);
  }

  // One seed for each open stretch of the row within [left, right].
  void queueSeeds(int left, int right, int y) {
    bool inStretch = false;
    for (int x = left; x <= right; ++x) {
      const bool isOpen = open(x, y);
      if (isOpen && !inStretch) pending_.push_back({x, y});
      inStretch = isOpen;
    }
  }

  struct Seed {
    int x;
    int y;
  };

  Screen& screen_;
  std::uint8_t fill_;
  std::uint8_t border_;
  std::vector<bool> visited_;
  std::vector<Seed> pending_;
};

}  // namespace

void drawLine(Screen& screen, int x1, int y1, int x2, int y2, int colour, LineKind kind) {
  switch (kind) {
    case LineKind::kLine:
      drawStraightLine(screen, x1, y1, x2, y2, colour);
      break;
    case LineKind::kBox:
      drawBoxOutline(screen, x1, y1, x2, y2, colour);
      break;
    case LineKind::kFilledBox:
      fillRect(screen, x1, y1, x2, y2, colour);
      break;
  }
}

void drawCircle(Screen& screen, int cx, int cy, float radius, int colour) {
  traceCircle(roundedRadius(radius),
              [&](const CirclePoint& point) { screen.plot(cx + point.dx, cy + point.dy, colour); });
}

void drawArc(Screen& screen, int cx, int cy, float radius, int colour, float startAngle,
             float endAngle) {
  const int r = roundedRadius(radius);
  ArcEnd lo = arcEnd(startAngle, r);
  ArcEnd hi = arcEnd(endAngle, r);
  // An arc whose start lies past its end runs the long way, through position 0.
  const bool outside = hi.position < lo.position;
  if (outside) std::swap(lo, hi);
  if (lo.position == hi.position && (lo.radiusLine || hi.radiusLine)) {
    lo.radiusLine = hi.radiusLine = true;
  }
  const auto atEnd = [&](ArcEnd& end, int x, int y) {
    if (!end.radiusLine) {
      screen.plot(x, y, colour);
    } else if (!end.radiusLineDrawn) {
      end.radiusLineDrawn = true;
      drawLine(screen, x, y, cx, cy, colour, LineKind::kLine);
    }
  };
  traceCircle(r, [&](const CirclePoint& point) {
    const int x = cx + point.dx;
    const int y = cy + point.dy;
    if (point.position == lo.position) {
      atEnd(lo, x, y);
    } else if (point.position == hi.position) {
      atEnd(hi, x, y);
    } else {
      const bool between = point.position > lo.position && point.position < hi.position;
      if (between != outside) screen.plot(x, y, colour);
    }
  });
}

void floodFill(Screen& screen, int x, int y, int fillColour, int borderColour) {
  if (!Screen::onScreen(x, y) || screen.readPixel(x, y) == (borderColour & 0xFF)) return;
  RegionFill(screen, fillColour, borderColour).from(x, y);
}

}  // namespace crunchlet
