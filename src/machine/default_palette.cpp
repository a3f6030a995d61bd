// The 256 colours the graphics mode starts with.
#include "machine/screen.h"

namespace crunchlet {
namespace {

constexpr Rgb6 kEgaColours[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                  {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                  {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

constexpr std::uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Nine blocks of 24 hues: three brightnesses, each at high, medium and low saturation.
constexpr int kHueBlocks = 9;
constexpr int kHuesPerBlock = 24;
constexpr int kFirstHueEntry = 32;
constexpr std::uint8_t kBlockLevels[kHueBlocks][5] = {
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};

// Level numbers of red, green and blue around the hue circle, from blue through red,
// yellow, green and cyan back toward blue.
constexpr int kHueCircle[kHuesPerBlock][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};

Palette buildDefaultPalette() {
  Palette palette{};  // entries past the hue blocks stay black
  for (int i = 0; i < 16; ++i) {
    palette[i] = kEgaColours[i];
    palette[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};
  }
  for (int block = 0; block < kHueBlocks; ++block) {
    const std::uint8_t* level = kBlockLevels[block];
    for (int hue = 0; hue < kHuesPerBlock; ++hue) {
      const int* step = kHueCircle[hue];
      palette[kFirstHueEntry + block * kHuesPerBlock + hue] = {level[step[0]], level[step[1]],
                                                               level[step[2]]};
    }
  }
  return palette;
}

}  // namespace

const Palette& defaultPalette() {
  static const Palette palette = buildDefaultPalette();
  return palette;
}

}  // namespace crunchlet
