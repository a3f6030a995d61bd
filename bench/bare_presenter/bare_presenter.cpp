// The yardstick for the window's cost: a bare SDL program that does nothing but make and show
// a new 320 x 200 picture (palette lookup, texture upload, scaled copy) 60 times a second in a
// window of 960 x 720 (or the width and height given after the seconds), set up as the game's
// window is. It runs for the given number of seconds (10 if none); measure.sh beside it compares
// its processor time and memory with the game's.
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr auto kFrame = std::chrono::nanoseconds(1'000'000'000 / 60);

}  // namespace

int main(int argc, char** argv) {
  const double runSeconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  const int width = argc > 3 ? std::atoi(argv[2]) : 960;
  const int height = argc > 3 ? std::atoi(argv[3]) : 720;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_presenter: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_Window* window =
      SDL_CreateWindow("Bare presenter", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                       height, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (window == nullptr || renderer == nullptr) {
    std::fprintf(stderr, "bare_presenter: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, 320, 240);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);

  std::array<std::uint8_t, kWidth * kHeight> pixels{};
  std::array<std::uint32_t, 256> palette{};
  std::array<std::uint32_t, kWidth * kHeight> argb{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x010101u);
  }

  const auto start = std::chrono::steady_clock::now();
  auto nextFrame = start;
  int frames = 0;
  for (bool running = true; running;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) running = running && event.type != SDL_QUIT;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      pixels[i] = static_cast<std::uint8_t>(i + static_cast<std::size_t>(frames));
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) argb[i] = palette[pixels[i]];
    SDL_UpdateTexture(texture, nullptr, argb.data(), kWidth * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    ++frames;
    nextFrame += kFrame;
    std::this_thread::sleep_until(nextFrame);
    running = running &&
              std::chrono::steady_clock::now() - start < std::chrono::duration<double>(runSeconds);
  }
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("renderer %s%s: %d pictures in %.1f s, %.1f a second\n", info.name,
              (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " (vsync)" : "", frames, elapsed,
              frames / elapsed);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
