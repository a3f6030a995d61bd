/*
 * Draws lines, box outlines and filled boxes into the screen's pixels, drawLine choosing the shape
 * by kind. Everything but a sloped line ends in fillRect, which sorts and clips its corners, so
 * they may come in either order or lie off screen. Sloped lines are stepped pixel by pixel through
 * plot instead.
 */
#include "platform/drawing.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace crunchlet {
namespace {

// Inclusive span [first, last] clipped to [0, limit).
bool clipSpan(int& first, int& last, int limit) {
  if (first > last) std::swap(first, last);
  // With limit 320, 318..325 becomes 318..319, while 330..340 becomes 330..319 and is rejected as
  // empty.
  first = std::max(first, 0);
  last = std::min(last, limit - 1);
  return first <= last;
}

void fillRect(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  if (!clipSpan(x1, x2, kScreenWidth) || !clipSpan(y1, y2, kScreenHeight)) return;
  const auto value = static_cast<std::uint8_t>(colour);
  // x2 is inclusive, so the end pointer is one past its pixel; a row's pixels must be contiguous.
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
  // At exactly 45 degrees y is the major axis and the error never changes, so both coordinates
  // step every time.
  const bool xMajor = dy < dx;
  const int major = xMajor ? dx : dy;
  const int minor = xMajor ? dy : dx;
  int x = x1;
  int y = y1;
  // For dx 4, dy 1 the error starts at 0, so y steps right after the first pixel: (0,0), (1,1),
  // (2,1), (3,1), (4,1).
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
  // Each side is clipped on its own, so a side off screen vanishes rather than moving to the
  // border.
  fillRect(screen, x1, y2, x2, y2, colour);
  fillRect(screen, x1, y1, x2, y1, colour);
  fillRect(screen, x2, y1, x2, y2, colour);
  fillRect(screen, x1, y1, x1, y2, colour);
}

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

}  // namespace crunchlet
