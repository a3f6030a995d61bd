// The window that shows the screen's pictures.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "host/hand_over/picture_exchange.h"
#include "host/sdl/no_display_error.h"
#include "host/sdl/sdl_canvas.h"
#include "host/video/scaling_mode.h"
#include "machine/clock.h"

namespace crunchlet {

// How the window first opens and shows the screen.
struct PresenterSetup {
  ScalingMode scaling = ScalingMode::kSharp;
  Aspect aspect = Aspect::kFourThree;
  bool fullscreen = false;
  std::optional<int> windowScale;  // none: as large as fits the display comfortably
};

// The window: the 320 x 200 screen letterboxed in the scaling mode and shape asked for, at
// the display's real pixel size (high-DPI displays included), drawn by a renderer or, where
// the renderer could not wait for the refresh, painted into the window's own pixels.
class Presenter {
 public:
  explicit Presenter(const PresenterSetup& setup);  // throws NoDisplayError
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Shows the picture, bringing up to date only what changed since the last. Nothing is drawn
  // while the window is larger than the largest size.
  void show(const Picture& picture);
  // The next show draws the whole window: the display lost what it showed.
  void redrawWhole() { canvas_->redrawWhole(); }
  void toggleFullscreen();
  bool fullscreen() const;
  // The whole multiple of 320 x 240 the window holds, or held before full screen.
  int windowScale() const;
  void showCursor(bool shown);
  // A window made larger from outside (a window manager, xdotool) than the renderer can
  // survive is brought back to the largest size it allows.
  void keepWithinLargestSize();
  // The title bar says this.
  void setTitle(const std::string& title);
  // Laid over the picture at each show from now on, never into it; empty: none.
  void setNotice(const std::string& notice);

  // The display's refresh period.
  Nanos framePeriod() const { return framePeriod_; }
  // Whether showing a picture waits for the display's next refresh.
  bool waitsForRefresh() const { return canvas_->waitsForRefresh(); }

 private:
  struct WindowCloser {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  Aspect aspect_;
  int windowedScale_ = 1;  // the window's scale when it last left full screen, or began
  std::unique_ptr<SDL_Window, WindowCloser> window_;
  std::unique_ptr<Canvas> canvas_;
  Nanos framePeriod_ = 0;
  bool shown_ = false;
};

}  // namespace crunchlet
