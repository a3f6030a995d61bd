// The SDL window, renderer and texture the pictures are shown with.
#include "host/window/sdl_presenter.h"

#include <algorithm>
#include <string>

#include "host/picture/shown_aspect.h"
#include "host/picture/shown_component.h"

namespace crunchlet {

namespace {

constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 720;
constexpr int kAssumedRefreshHz = 60;
// Larger than any display, small enough for every renderer's buffers (the X connection
// aborts on a 32767 x 32767 one).
constexpr int kLargestWindowSide = 8192;

[[noreturn]] void fail(const std::string& what) {
  throw NoDisplayError(what + ": " + SDL_GetError());
}

std::uint32_t argbOf(Rgb6 entry) {
  auto byte = [](std::uint8_t component) { return std::uint32_t{shownComponent(component)}; };
  return 0xFF000000u | byte(entry.red) << 16 | byte(entry.green) << 8 | byte(entry.blue);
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
SDL_Window* makeHiddenWindow() {
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
  const Uint32 rendererFlags = rendererWindowFlags();
  SDL_Window* window = SDL_CreateWindow("Crunchlet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWindowWidth, kWindowHeight, flags | rendererFlags);
  if (window == nullptr && rendererFlags != 0) {
    window = SDL_CreateWindow("Crunchlet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kWindowWidth, kWindowHeight, flags);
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

}  // namespace

Presenter::Presenter() {
  requireDisplay();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  window_.reset(makeHiddenWindow());
  if (!window_) fail("cannot open a window");
  SDL_SetWindowMaximumSize(window_.get(), kLargestWindowSide, kLargestWindowSide);
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_) fail("cannot draw in the window");
  SDL_RenderSetLogicalSize(renderer_.get(), kShownAspectWidth, kShownAspectHeight);
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight));
  if (!texture_) fail("cannot make the screen's texture");

  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_.get(), &info);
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
  std::array<std::uint32_t, 256> argb;
  for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = argbOf(picture.palette[i]);
  for (std::size_t i = 0; i < colours_.size(); ++i) colours_[i] = argb[picture.pixels[i]];
  SDL_UpdateTexture(texture_.get(), nullptr, colours_.data(), kScreenWidth * 4);
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  // Shown only now, so that it appears with its first picture in it.
  if (!shown_) {
    SDL_ShowWindow(window_.get());
    shown_ = true;
  }
  SDL_RenderPresent(renderer_.get());
}

void Presenter::keepWithinLargestSize() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  if (width <= kLargestWindowSide && height <= kLargestWindowSide) return;
  SDL_SetWindowSize(window_.get(), std::min(width, kLargestWindowSide),
                    std::min(height, kLargestWindowSide));
}

void Presenter::toggleFullscreen() {
  bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Presenter::setTitle(const std::string& title) {
  SDL_SetWindowTitle(window_.get(), title.c_str());
}

}  // namespace crunchlet
