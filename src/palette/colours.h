// The palette indices with fixed roles in play, and the mode's standard colours the title uses.
#pragma once

// The colour plan: palette indices with fixed roles. The rules read these back from the
// screen, so a colour here is as much a rule as a look.
namespace crunchlet::colour {

inline constexpr int kFloor = 0;               // free path; also every background
inline constexpr int kRainbowSource = 1;       // source text of the rainbow lettering
inline constexpr int kWallGradientStart = 10;  // the gradient lines start from here
inline constexpr int kWallRampLast = 63;       // 0..63: the blue ramp the wall flashes recolour
inline constexpr int kLetteringBase = 100;     // written with the lettering entries, never drawn
inline constexpr int kLetteringFirst = 101;
inline constexpr int kLetteringLast = 108;
inline constexpr int kHiddenText = 200;    // panel headings printed here, then read back
inline constexpr int kPanelFigures = 201;  // scores and the credit lines
inline constexpr int kGhostBody = 240;
inline constexpr int kGhostFace = 249;
inline constexpr int kPlayer = 250;
inline constexpr int kMarkerFirstSquare = 251;
inline constexpr int kWallOutline = 252;  // also the tunnel ends and the pen gates
inline constexpr int kPowerPellet = 253;
inline constexpr int kMarkerInnerRing = 254;
inline constexpr int kPellet = 255;  // also the menu text and the block lettering source

}  // namespace crunchlet::colour

// The first sixteen entries of the graphics mode's own palette, less the two the title does
// not use. The title screen is shown before the game palette is set, so its lettering is
// drawn in these.
namespace crunchlet::colour::standard {

inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;

}  // namespace crunchlet::colour::standard
