// The SDL window, renderer and texture the pictures are shown with.
#include "host/sdl/sdl_presenter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "host/picture/player_icon.h"
#include "host/run/program_output.h"
#include "host/sdl/sdl_renderer_canvas.h"
#include "host/sdl/sdl_surface_canvas.h"
#include "host/video/first_window_size.h"
#include "host/video/notice_picture.h"
#include "host/video/window_title.h"

namespace crunchlet {

namespace {

constexpr int kAssumedRefreshHz = 60;
// As large as desktops commonly show a window's icon.
constexpr int kIconSize = 64;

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

// The window's first size: the scale asked for (by the settings or an option) as far as it
// fits the display, or the largest that fits comfortably.
PixelSize firstWindow(std::optional<int> scale, Aspect aspect) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return windowOfScale(scale.value_or(1), aspect);
  if (!scale) return windowOfScale(firstWindowScale({usable.w, usable.h}, aspect), aspect);
  const FittedScale fitted = fittedWindowScale(*scale, {usable.w, usable.h}, aspect);
  if (fitted.warning) reportProblem(*fitted.warning);
  return windowOfScale(fitted.scale, aspect);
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

// GL that cannot wait for the refresh gives nothing the window's own pixels do not, at several
// times the work of each picture and the wait for it: there the pictures are painted straight
// into the window.
std::unique_ptr<Canvas> canvasFor(SDL_Window* window, ScalingMode scaling, Aspect aspect) {
  RendererCanvas::Renderer renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) fail("cannot draw in the window");
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer.get(), &info);
  if (refreshWaitOnlyPretended(info)) {
    renderer.reset();
    if (std::unique_ptr<Canvas> painted = SurfaceCanvas::open(window, scaling, aspect)) {
      return painted;
    }
    renderer.reset(SDL_CreateRenderer(window, -1, 0));
    if (!renderer) fail("cannot draw in the window");
  }
  return std::make_unique<RendererCanvas>(std::move(renderer), scaling, aspect);
}

}  // namespace

Presenter::Presenter(const PresenterSetup& setup) : aspect_(setup.aspect) {
  requireDisplay();
  PixelSize size = firstWindow(setup.windowScale, aspect_);
  windowedScale_ = scaleOfWindow(size, aspect_);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  window_.reset(makeHiddenWindow(size, setup.fullscreen));
  if (!window_) fail("cannot open a window");
  const PixelSize smallest = smallestWindow(aspect_);
  SDL_SetWindowMinimumSize(window_.get(), smallest.width, smallest.height);
  setIcon(window_.get());
  SDL_SetWindowMaximumSize(window_.get(), kLargestWindowSide, kLargestWindowSide);
  canvas_ = canvasFor(window_.get(), setup.scaling, aspect_);
  framePeriod_ = framePeriodOf(window_.get());
}

Presenter::~Presenter() {
  canvas_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Presenter::show(const Picture& picture) {
  if (!canvas_->draw(picture)) return;
  // Shown only now, so that it appears with its first picture in it.
  if (!shown_) {
    SDL_ShowWindow(window_.get());
    shown_ = true;
  }
  canvas_->show();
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
  PixelSize size = windowOfScale(windowedScale_, aspect_);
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
  return scaleOfWindow(size, aspect_);
}

void Presenter::setNotice(const std::string& notice) {
  canvas_->setNotice(notice);
}

void Presenter::setTitle(const std::string& title) {
  SDL_SetWindowTitle(window_.get(), title.c_str());
}

void Presenter::showCursor(bool shown) {
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace crunchlet
