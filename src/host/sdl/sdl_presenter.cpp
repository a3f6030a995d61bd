// The SDL window, renderer and texture the pictures are shown with.
#include "host/sdl/sdl_presenter.h"

#include <algorithm>
#include <string>

#include "host/picture/player_icon.h"
#include "host/video/first_window_size.h"
#include "host/video/window_title.h"

namespace crunchlet {

namespace {

constexpr int kAssumedRefreshHz = 60;
// As large as desktops commonly show a window's icon.
constexpr int kIconSize = 64;
// Larger than any display, small enough for every renderer's buffers (the X connection
// aborts on a 32767 x 32767 one).
constexpr int kLargestWindowSide = 8192;

[[noreturn]] void fail(const std::string& what) {
  throw NoDisplayError(what + ": " + SDL_GetError());
}

// SDL falls back on drivers that draw into memory when no real display answers; those
// count only when asked for by name.
void requireDisplay() {
  bool driverNamed = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driverNamed && SDL_getenv("DISPLAY") == nullptr &&
      SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
    throw NoDisplayError("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  }
  // The window's class names the desktop entry it belongs to (StartupWMClass=crunchlet), not
  // the file the program happens to be run from. This SDL reads the names from the
  // environment only, and a name the user set there is kept.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", "crunchlet", 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "crunchlet", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("no display");
  std::string driver = SDL_GetCurrentVideoDriver();
  if (!driverNamed && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw NoDisplayError("no display answered");
  }
}

// The window flags the renderer SDL will pick needs: made without them, SDL destroys the window
// and makes it again when the renderer starts, which flashes on a desktop.
Uint32 rendererWindowFlags() {
  std::string driver;
  if (const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) driver = named;
  SDL_RendererInfo info{};
  if (driver.empty() && SDL_GetRenderDriverInfo(0, &info) == 0) driver = info.name;
  if (driver.starts_with("opengl")) return SDL_WINDOW_OPENGL;
  if (driver == "metal") return SDL_WINDOW_METAL;
  return 0;
}

// Hidden until its first picture is drawn; without the renderer's flags if the display
// refuses them (the renderer then picks another driver).
SDL_Window* makeHiddenWindow(PixelSize size, bool fullscreen) {
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                       (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  const Uint32 rendererFlags = rendererWindowFlags();
  SDL_Window* window =
      SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                       size.height, flags | rendererFlags);
  if (window == nullptr && rendererFlags != 0) {
    window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              size.width, size.height, flags);
  }
  return window;
}

Nanos framePeriodOf(SDL_Window* window) {
  SDL_DisplayMode mode{};
  int index = SDL_GetWindowDisplayIndex(window);
  int hz = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0
               ? mode.refresh_rate
               : kAssumedRefreshHz;
  return kNanosPerSecond / hz;
}

// The window's first size: the remembered scale, or the largest that fits the display.
PixelSize firstWindow(std::optional<int> scale) {
  if (scale) return windowOfScale(*scale);
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return windowOfScale(1);
  return windowOfScale(firstWindowScale({usable.w, usable.h}));
}

// Where the GL driver cannot wait for the refresh (a virtual display, software GL), SDL says it
// does and sleeps in each present to the next whole millisecond of its own 60 Hz grid instead,
// holding up the window's events. The window loop keeps that pace itself without sleeping there.
bool refreshWaitOnlyPretended(const SDL_RendererInfo& info) {
  const std::string name = info.name;
  return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && name.starts_with("opengl") &&
         SDL_GL_GetSwapInterval() == 0;
}

void setIcon(SDL_Window* window) {
  IconPicture icon = playerIcon(kIconSize);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.rgba.data(), icon.size, icon.size, 32, icon.size * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

Presenter::Presenter(const PresenterSetup& setup) : scaling_(setup.scaling), aspect_(setup.aspect) {
  requireDisplay();
  PixelSize size = firstWindow(setup.windowScale);
  windowedScale_ = scaleOfWindow(size);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  window_.reset(makeHiddenWindow(size, setup.fullscreen));
  if (!window_) fail("cannot open a window");
  SDL_SetWindowMinimumSize(window_.get(), kSmallestWindow.width, kSmallestWindow.height);
  setIcon(window_.get());
  SDL_SetWindowMaximumSize(window_.get(), kLargestWindowSide, kLargestWindowSide);
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_) fail("cannot draw in the window");

  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_.get(), &info);
  if (refreshWaitOnlyPretended(info)) {
    SDL_RenderSetVSync(renderer_.get(), 0);
    SDL_GetRendererInfo(renderer_.get(), &info);
  }
  waitsForRefresh_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  framePeriod_ = framePeriodOf(window_.get());
}

Presenter::~Presenter() {
  texture_.reset();
  renderer_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Presenter::show(const Picture& picture) {
  PixelSize output;
  SDL_GetRendererOutputSize(renderer_.get(), &output.width, &output.height);
  // A window made vast from outside is drawn once it is brought back: the software GL driver
  // cannot hold a picture that large and sends the display memory past the end of its own.
  // Nothing is taken from the picture before then, so that every row changed meanwhile is.
  if (output.width > kLargestWindowSide || output.height > kLargestWindowSide) return;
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
  // Shown only now, so that it appears with its first picture in it.
  if (!shown_) {
    SDL_ShowWindow(window_.get());
    shown_ = true;
  }
  SDL_RenderPresent(renderer_.get());
}

void Presenter::fitTexture(const ScreenPlacement& placement) {
  if (texture_ && filled_ == placement) return;
  PixelSize size = textureSizeOf(placement);
  if (!texture_ || !filled_ || textureSizeOf(*filled_) != size) {
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, size.width, size.height));
    if (!texture_) fail("cannot make the screen's texture");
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
void Presenter::fillTexture(const ScreenPlacement& placement, const std::vector<RowSpan>& bands) {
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

void Presenter::keepWithinLargestSize() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  if (width <= kLargestWindowSide && height <= kLargestWindowSide) return;
  SDL_SetWindowSize(window_.get(), std::min(width, kLargestWindowSide),
                    std::min(height, kLargestWindowSide));
}

// Leaving full screen goes back to the window as it was, whatever size the desktop would give.
void Presenter::toggleFullscreen() {
  if (!fullscreen()) {
    windowedScale_ = windowScale();
    SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window_.get(), 0);
  PixelSize size = windowOfScale(windowedScale_);
  SDL_SetWindowSize(window_.get(), size.width, size.height);
}

bool Presenter::fullscreen() const {
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

// In full screen the window's own size is the display's; the scale to remember is the one it
// had before.
int Presenter::windowScale() const {
  if (fullscreen()) return windowedScale_;
  PixelSize size;
  SDL_GetWindowSize(window_.get(), &size.width, &size.height);
  return scaleOfWindow(size);
}

void Presenter::setTitle(const std::string& title) {
  SDL_SetWindowTitle(window_.get(), title.c_str());
}

void Presenter::showCursor(bool shown) {
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace crunchlet
