// Drawing the window's pictures with an SDL renderer: the screen's texture, then the notice.
#include "host/sdl/sdl_renderer_canvas.h"

#include <cstdint>
#include <string>
#include <utility>

#include "host/sdl/no_display_error.h"
#include "host/video/notice_picture.h"

namespace crunchlet {

namespace {

bool presentWaitsForRefresh(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

}  // namespace

RendererCanvas::RendererCanvas(Renderer renderer, ScalingMode scaling, Aspect aspect)
    : scaling_(scaling),
      aspect_(aspect),
      renderer_(std::move(renderer)),
      waitsForRefresh_(presentWaitsForRefresh(renderer_.get())) {}

bool RendererCanvas::draw(const Picture& picture) {
  PixelSize output;
  SDL_GetRendererOutputSize(renderer_.get(), &output.width, &output.height);
  // A window made vast from outside is drawn once it is brought back: the software GL driver
  // cannot hold a picture that large and sends the display memory past the end of its own.
  // Nothing is taken from the picture before then, so that every row changed meanwhile is.
  if (output.width > kLargestWindowSide || output.height > kLargestWindowSide) return false;
  const std::vector<RowSpan> changed = colours_.takeIn(picture);
  ScreenPlacement placement = placeScreen(scaling_, aspect_, output);
  if (placement != filled_) {
    fillTexture(placement, {ShownColours::kWholeScreen});
  } else if (!changed.empty()) {
    fillTexture(placement, changed);
  }

  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  const PixelRect& to = placement.destination;
  SDL_Rect destination{to.x, to.y, to.width, to.height};
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &destination);
  drawNotice(to);
  return true;
}

void RendererCanvas::fitTexture(const ScreenPlacement& placement) {
  if (texture_ && filled_ == placement) return;
  PixelSize size = textureSizeOf(placement);
  if (!texture_ || !filled_ || textureSizeOf(*filled_) != size) {
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, size.width, size.height));
    if (!texture_) {
      throw NoDisplayError(std::string("cannot make the screen's texture: ") + SDL_GetError());
    }
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  }
  if (placement.smoothed) {
    sharp_.emplace(size, placement.prescaleX, placement.prescaleY);
  } else {
    sharp_.reset();
  }
}

// Only the bands given are uploaded: the renderers that keep the texture elsewhere (a graphics
// card, the software GL's own copy) take just the rectangle updated or locked.
void RendererCanvas::fillTexture(const ScreenPlacement& placement,
                                 const std::vector<RowSpan>& bands) {
  fitTexture(placement);
  filled_ = placement;
  for (const RowSpan& band : bands) {
    if (!sharp_) {
      SDL_Rect rows{0, band.first, kScreenWidth, band.last - band.first};
      SDL_UpdateTexture(
          texture_.get(), &rows,
          colours_.colours().data() + static_cast<std::ptrdiff_t>(band.first) * kScreenWidth,
          kScreenWidth * 4);
      continue;
    }
    const RowSpan shown = sharp_->outputRowsShowing(band);
    SDL_Rect rows{0, shown.first, sharp_->output().width, shown.last - shown.first};
    void* pixels = nullptr;
    int pitch = 0;
    if (rows.h == 0 || SDL_LockTexture(texture_.get(), &rows, &pixels, &pitch) != 0) continue;
    sharp_->scale(colours_.colours(), shown, static_cast<std::uint32_t*>(pixels),
                  pitch / static_cast<int>(sizeof(std::uint32_t)));
    SDL_UnlockTexture(texture_.get());
  }
}

void RendererCanvas::setNotice(const std::string& notice) {
  if (notice == notice_) return;
  notice_ = notice;
  noticeTexture_.reset();
}

// The notice is the window's own, drawn over the picture on the renderer: the picture, and so
// every screenshot and animation of it, never holds it.
void RendererCanvas::drawNotice(const PixelRect& picture) {
  if (notice_.empty()) return;
  if (!noticeTexture_) {
    const NoticePicture drawn = noticePicture(notice_);
    noticeTexture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, drawn.size.width,
                                           drawn.size.height));
    if (!noticeTexture_) return;  // the title bar still says it
    SDL_UpdateTexture(noticeTexture_.get(), nullptr, drawn.argb.data(),
                      drawn.size.width * static_cast<int>(sizeof(std::uint32_t)));
    SDL_SetTextureBlendMode(noticeTexture_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(noticeTexture_.get(), SDL_ScaleModeNearest);
    noticeSize_ = drawn.size;
  }
  const PixelRect place = noticePlace(picture, noticeSize_);
  // Over the picture alone, as in the window's own pixels: a window smaller than the notice
  // shows it cut at the picture's edges, and none of it over the border.
  const PixelRect shown = overlap(place, picture);
  if (shown.width == 0 || shown.height == 0) return;
  const SDL_Rect within{shown.x, shown.y, shown.width, shown.height};
  const SDL_Rect destination{place.x, place.y, place.width, place.height};
  SDL_RenderSetClipRect(renderer_.get(), &within);
  SDL_RenderCopy(renderer_.get(), noticeTexture_.get(), nullptr, &destination);
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
}

}  // namespace crunchlet
