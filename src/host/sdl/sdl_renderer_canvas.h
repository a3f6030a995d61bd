// The window's pictures drawn with an SDL renderer and a texture of the screen.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/sdl/sdl_canvas.h"
#include "host/video/scaling_mode.h"
#include "host/video/screen_placement.h"
#include "host/video/screen_scaler.h"
#include "host/video/shown_colours.h"

namespace crunchlet {

// Larger than any display, small enough for every renderer's buffers (the X connection
// aborts on a 32767 x 32767 one).
inline constexpr int kLargestWindowSide = 8192;

// Takes the screen into a texture (only the rows that changed, the sharp mode's scaling done on
// the processor) and lets the renderer stretch it onto the window.
class RendererCanvas : public Canvas {
 public:
  struct RendererCloser {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  };
  using Renderer = std::unique_ptr<SDL_Renderer, RendererCloser>;

  RendererCanvas(Renderer renderer, ScalingMode scaling, Aspect aspect);

  bool draw(const Picture& picture) override;
  void show() override { SDL_RenderPresent(renderer_.get()); }
  // A renderer draws the whole window every time.
  void redrawWhole() override {}
  void setNotice(const std::string& notice) override;
  bool waitsForRefresh() const override { return waitsForRefresh_; }

 private:
  struct TextureCloser {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };

  void fitTexture(const ScreenPlacement& placement);
  void drawNotice(const PixelRect& picture);
  // Brings the screen's rows `bands` in the texture up to date with colours_.
  void fillTexture(const ScreenPlacement& placement, const std::vector<RowSpan>& bands);

  ScalingMode scaling_;
  Aspect aspect_;
  // Declared first, so that the textures go before it does.
  Renderer renderer_;
  bool waitsForRefresh_;
  std::unique_ptr<SDL_Texture, TextureCloser> texture_;
  ShownColours colours_;
  std::optional<ScreenPlacement> filled_;  // how the texture holds colours_, once it does
  std::optional<ScreenScaler> sharp_;
  std::string notice_;
  std::unique_ptr<SDL_Texture, TextureCloser> noticeTexture_;  // of notice_, once drawn
  PixelSize noticeSize_;
};

}  // namespace crunchlet
