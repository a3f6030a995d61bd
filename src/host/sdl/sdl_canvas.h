// What the window's pictures are drawn with.
#pragma once

#include <string>

#include "host/hand_over/picture_exchange.h"

namespace crunchlet {

// Draws the screen's pictures into the window in its scaling mode and shape, with the
// window's notice over them.
class Canvas {
 public:
  virtual ~Canvas() = default;

  // Draws `picture` for showing; false where nothing could be drawn this time.
  virtual bool draw(const Picture& picture) = 0;
  // Shows what draw() drew.
  virtual void show() = 0;
  // The next draw draws the whole window: what the display showed of it is lost.
  virtual void redrawWhole() = 0;
  // Laid over the picture from the next draw on, never into it; empty: none.
  virtual void setNotice(const std::string& notice) = 0;
  // Whether show() waits for the display's next refresh.
  virtual bool waitsForRefresh() const = 0;
};

}  // namespace crunchlet
