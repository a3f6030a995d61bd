// The window that shows the screen's pictures.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/picture/picture_exchange.h"
#include "platform/tone_queue.h"

namespace crunchlet {

// There is no display to open a window on.
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The window: the 320 x 200 screen shown at 4:3, letterboxed, with sharp pixels.
class Presenter {
 public:
  Presenter();  // throws NoDisplayError
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  void show(const Picture& picture);
  void toggleFullscreen();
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

  std::unique_ptr<SDL_Window, WindowCloser> window_;
  std::unique_ptr<SDL_Renderer, RendererCloser> renderer_;
  std::unique_ptr<SDL_Texture, TextureCloser> texture_;
  std::array<std::uint32_t, kScreenWidth * kScreenHeight> colours_{};
  Nanos framePeriod_ = 0;
  bool waitsForRefresh_ = false;
  bool shown_ = false;
};

}  // namespace crunchlet
