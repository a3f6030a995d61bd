// The 4:3 shape the 320 x 200 screen is shown in.
#pragma once

namespace crunchlet {

// The screen's 320 x 200 pixels fill a 4:3 picture, as on the monitor, so each pixel is shown
// 240 / 200 times as tall as it is wide: in the window and in the icon alike.
inline constexpr int kShownAspectWidth = 320;
inline constexpr int kShownAspectHeight = 240;

}  // namespace crunchlet
