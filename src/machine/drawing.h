// The game's drawing commands on the screen's colour indices: lines, boxes, circles, arcs, fills.
#pragma once

#include "machine/screen.h"

namespace crunchlet {

enum class LineKind { kLine, kBox, kFilledBox };

// Lines, rectangle outlines and filled rectangles, clipped to the screen, by the game's own
// line rule (which steps to the next row earlier than the usual midpoint rule).
void drawLine(Screen& screen, int x1, int y1, int x2, int y2, int colour, LineKind kind);

// A whole circle, vertical offsets scaled by the 213/256 aspect of the 320 x 200 screen.
// The radius is rounded to whole pixels; a negative one throws MachineError (Illegal function
// call), one past 32767 throws Overflow.
void drawCircle(Screen& screen, int cx, int cy, float radius, int colour);

// An arc counter-clockwise from startAngle to endAngle (radians); a negative angle adds a
// radius line from that end to the centre.
// Radius errors as for a circle; an angle beyond 2 pi throws Illegal function call.
void drawArc(Screen& screen, int cx, int cy, float radius, int colour, float startAngle,
             float endAngle);

// The 4-connected region around the seed, bounded by borderColour, becomes fillColour.
// A seed off the screen or on the border colour changes nothing.
void floodFill(Screen& screen, int x, int y, int fillColour, int borderColour);

}  // namespace crunchlet
