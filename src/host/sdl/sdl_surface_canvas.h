// The window's pictures painted into the window's own pixels, with no renderer.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "host/sdl/sdl_canvas.h"
#include "host/video/scaling_mode.h"
#include "host/video/window_painter.h"

namespace crunchlet {

// Paints the pictures on the processor into the window's framebuffer and hands the display
// just the rows painted. Where the display's GL cannot wait for the refresh anyway (a virtual
// display, software GL), this shows a step of play for a fraction of a GL present's work.
class SurfaceCanvas : public Canvas {
 public:
  // The window's framebuffer, or none where the display has no 32-bit one to offer.
  static std::unique_ptr<SurfaceCanvas> open(SDL_Window* window, ScalingMode scaling,
                                             Aspect aspect);

  bool draw(const Picture& picture) override;
  void show() override;
  void redrawWhole() override { whole_ = true; }
  void setNotice(const std::string& notice) override;
  bool waitsForRefresh() const override { return false; }

 private:
  SurfaceCanvas(SDL_Window* window, ScalingMode scaling, Aspect aspect)
      : window_(window), painter_(scaling, aspect) {}

  SDL_Window* window_;
  WindowPainter painter_;
  std::string notice_;
  bool whole_ = true;
  std::vector<SDL_Rect> painted_;  // by the last draw, for show()
};

}  // namespace crunchlet
