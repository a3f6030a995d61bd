// Painting into the window's framebuffer and handing the display only the rows painted.
#include "host/sdl/sdl_surface_canvas.h"

#include "host/video/notice_picture.h"

namespace crunchlet {

namespace {

bool paintable(const SDL_Surface* surface) {
  return surface != nullptr && surface->format->BytesPerPixel == sizeof(std::uint32_t) &&
         (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
          surface->format->format == SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

// SDL would otherwise make the framebuffer a texture of a renderer of its own, which costs
// what the framebuffer is chosen to save. A player's own setting of the hint stands.
std::unique_ptr<SurfaceCanvas> SurfaceCanvas::open(SDL_Window* window, ScalingMode scaling,
                                                   Aspect aspect) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!paintable(SDL_GetWindowSurface(window))) return nullptr;
  return std::unique_ptr<SurfaceCanvas>(new SurfaceCanvas(window, scaling, aspect));
}

// The surface is made again when the window's size changes; the painter then paints it whole.
bool SurfaceCanvas::draw(const Picture& picture) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!paintable(surface) || SDL_LockSurface(surface) != 0) return false;
  const WindowPixels pixels{static_cast<std::uint32_t*>(surface->pixels),
                            surface->pitch / static_cast<int>(sizeof(std::uint32_t)),
                            {surface->w, surface->h}};
  painted_.clear();
  for (const RowSpan& rows : painter_.paint(picture, pixels, whole_)) {
    painted_.push_back({0, rows.first, surface->w, rows.last - rows.first});
  }
  SDL_UnlockSurface(surface);
  whole_ = false;
  return true;
}

void SurfaceCanvas::show() {
  if (painted_.empty()) return;
  SDL_UpdateWindowSurfaceRects(window_, painted_.data(), static_cast<int>(painted_.size()));
}

void SurfaceCanvas::setNotice(const std::string& notice) {
  if (notice == notice_) return;
  notice_ = notice;
  painter_.setNotice(notice.empty() ? std::nullopt
                                    : std::optional<NoticePicture>(noticePicture(notice)));
}

}  // namespace crunchlet
