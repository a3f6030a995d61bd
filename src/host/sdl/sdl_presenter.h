// The window that shows the screen's pictures.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/clock/picture_exchange.h"
#include "host/video/screen_placement.h"
#include "host/video/sharp_scaler.h"
#include "host/video/shown_colours.h"
#include "platform/clock.h"

namespace crunchlet {

// There is no display to open a window on.
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How the window first opens and shows the screen.
struct PresenterSetup {
  ScalingMode scaling = ScalingMode::kSharp;
  Aspect aspect = Aspect::kFourThree;
  bool fullscreen = false;
  std::optional<int> windowScale;  // none: as large as fits the display comfortably
};

// The window: the 320 x 200 screen letterboxed in the scaling mode and shape asked for, at
// the renderer's real pixel size (high-DPI displays included).
class Presenter {
 public:
  explicit Presenter(const PresenterSetup& setup);  // throws NoDisplayError
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Shows the picture; the screen's texture is made again only when the picture or the
  // window's size changed. Nothing is drawn while the window is larger than the largest size.
  void show(const Picture& picture);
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

  // The display's refresh period.
  Nanos framePeriod() const { return framePeriod_; }
  // Whether showing a picture waits for the display's next refresh.
  bool waitsForRefresh() const { return waitsForRefresh_; }

 private:
  struct WindowCloser {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  struct RendererCloser {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  };
  struct TextureCloser {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };

  void fitTexture(const ScreenPlacement& placement);
  // Brings the screen's rows `bands` in the texture up to date with colours_.
  void fillTexture(const ScreenPlacement& placement, const std::vector<RowSpan>& bands);

  ScalingMode scaling_;
  Aspect aspect_;
  int windowedScale_ = 1;  // the window's scale when it last left full screen, or began
  std::unique_ptr<SDL_Window, WindowCloser> window_;
  std::unique_ptr<SDL_Renderer, RendererCloser> renderer_;
  std::unique_ptr<SDL_Texture, TextureCloser> texture_;
  ShownColours colours_;
  std::optional<ScreenPlacement> filled_;  // how the texture holds colours_, once it does
  std::optional<SharpScaler> sharp_;
  Nanos framePeriod_ = 0;
  bool waitsForRefresh_ = false;
  bool shown_ = false;
};

}  // namespace crunchlet
