// The screen painted on the processor straight into a window's own pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/hand_over/picture_exchange.h"
#include "host/video/notice_picture.h"
#include "host/video/scaling_mode.h"
#include "host/video/screen_placement.h"
#include "host/video/screen_scaler.h"
#include "host/video/shown_colours.h"

namespace crunchlet {

// A window's pixels as the display keeps them: `size` of them, 32-bit 0x..RRGGBB, each row
// `pitch` pixels after the one before.
struct WindowPixels {
  std::uint32_t* rows = nullptr;
  std::ptrdiff_t pitch = 0;
  PixelSize size;
};

// Paints the pictures into a window's pixels in the scaling mode and shape asked for, with the
// notice over them, and tells which of the window's rows it painted: a display that is handed
// just those shows a step of play for a few rows' work.
class WindowPainter {
 public:
  WindowPainter(ScalingMode scaling, Aspect aspect) : scaling_(scaling), aspect_(aspect) {}

  // Paints the rows of `window` that show what changed since the last picture painted, or the
  // whole window (the borders black) where it is not the one painted last or `whole` asks;
  // returns the window's rows painted, top to bottom.
  std::vector<RowSpan> paint(const Picture& picture, WindowPixels window, bool whole);
  // Laid over the picture from the next paint on, which paints the whole window; none: no
  // notice.
  void setNotice(std::optional<NoticePicture> notice);

 private:
  void fit(PixelSize size);
  void paintNotice(WindowPixels window, RowSpan rows) const;

  ScalingMode scaling_;
  Aspect aspect_;
  ShownColours colours_;
  std::optional<NoticePicture> notice_;
  bool noticeChanged_ = false;
  // What the last paint went into, and the scaling for its size.
  std::uint32_t* paintedRows_ = nullptr;
  PixelSize paintedSize_;
  ScreenPlacement placement_;
  PixelRect shown_;                     // the part of the placement's destination inside the window
  std::optional<ScreenScaler> scaler_;  // for shown_ alone
};

}  // namespace crunchlet
