// The 320 x 200 screen of colour indices, its 256-entry palette and the colour-register ports.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>

namespace crunchlet {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;

// One palette entry as the colour registers hold it: components 0..63.
struct Rgb6 {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

using Pixels = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;
using Palette = std::array<Rgb6, 256>;

// The 320 x 200 screen of colour indices and the palette behind it, with the colour-register
// ports the game reaches the palette through. Pixel access is inline: the game probes and
// plots single pixels by the thousand every frame.
class Screen {
 public:
  Screen();

  // Graphics mode: all pixels 0 and the mode's default palette.
  void resetForGraphicsMode();
  // All pixels 0; the palette stays.
  void clearPixels() { pixels_.fill(0); }

  static constexpr bool onScreen(int x, int y) {
    return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
  }
  // Whether every pixel within `reach` of (x, y) across and down is on the screen: a caller
  // that looks at several there and is told so once has the compiler drop each look's own test.
  [[gnu::always_inline]] static constexpr bool squareOnScreen(int x, int y, int reach) {
    return onScreen(x - reach, y - reach) && onScreen(x + reach, y + reach);
  }
  // A pixel off the screen is ignored.
  void plot(int x, int y, int colour) {
    if (onScreen(x, y)) pixels_[y * kScreenWidth + x] = static_cast<std::uint8_t>(colour);
  }
  // -1 off the screen, a value no colour test can match.
  [[gnu::always_inline]] int readPixel(int x, int y) const {
    return onScreen(x, y) ? pixels_[y * kScreenWidth + x] : -1;
  }
  // For callers that have already clipped.
  std::uint8_t& at(int x, int y) { return pixels_[y * kScreenWidth + x]; }

  // The colour-register ports 3C7h (read index), 3C8h (write index) and 3C9h (data).
  // Writing an index starts again at its red component. Each data write or read moves on one
  // component, after blue to the next entry (255 wraps to 0); values keep their low 6 bits.
  // Inline: a fade passes every entry through them 64 times.
  void writePaletteIndexForWrite(int index) {
    writeIndex_ = index & kIndexMask;
    componentCounter_ = 0;
  }
  void writePaletteIndexForRead(int index) {
    readIndex_ = index & kIndexMask;
    componentCounter_ = 0;
  }
  void writePaletteData(int value) {
    palette_[writeIndex_].*kComponents[componentCounter_] =
        static_cast<std::uint8_t>(value & kComponentMask);
    advance(writeIndex_);
  }
  int readPaletteData() {
    const int value = palette_[readIndex_].*kComponents[componentCounter_];
    advance(readIndex_);
    return value;
  }

  // Every entry in turn replaced by `change(index, entry)`, its components kept to their low 6
  // bits as data writes keep them; the ports are then as reading and writing each entry through
  // them in order would leave them, both indices past 255 on 0 again. For passes over the whole
  // palette (a fade makes 64), which nothing can watch entry by entry.
  template <typename Change>
  void rewritePalette(Change change) {
    for (int i = 0; i < static_cast<int>(palette_.size()); ++i) {
      const Rgb6 changed = change(i, palette_[i]);
      palette_[i] = {static_cast<std::uint8_t>(changed.red & kComponentMask),
                     static_cast<std::uint8_t>(changed.green & kComponentMask),
                     static_cast<std::uint8_t>(changed.blue & kComponentMask)};
    }
    writeIndex_ = 0;
    readIndex_ = 0;
    componentCounter_ = 0;
  }

  const Pixels& pixels() const { return pixels_; }
  const Palette& palette() const { return palette_; }

 private:
  // The colour registers hold 6 bits per component and 8 bits of index.
  static constexpr int kComponentMask = 0x3F;
  static constexpr int kIndexMask = 0xFF;
  static constexpr std::uint8_t Rgb6::*kComponents[] = {&Rgb6::red, &Rgb6::green, &Rgb6::blue};

  // After the blue component the next entry's red follows.
  void advance(int& index) {
    if (++componentCounter_ == static_cast<int>(std::size(kComponents))) {
      componentCounter_ = 0;
      index = (index + 1) & kIndexMask;
    }
  }

  Pixels pixels_{};
  Palette palette_{};
  int writeIndex_ = 0;
  int readIndex_ = 0;
  int componentCounter_ = 0;
};

// The standard palette that the 320 x 200 x 256 mode loads.
const Palette& defaultPalette();

}  // namespace crunchlet
