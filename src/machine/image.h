// Captured screen rectangles and drawing them back, as the adapter's image commands do.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "machine/screen.h"

namespace crunchlet {

// A captured rectangle in the adapter's layout: word 0 the width in bits (8 per pixel),
// word 1 the height, then the pixel bytes row by row, two to a word, lower byte first. The
// words are held in the buffer itself, so that a game's images are copied with the game.
class ImageBuffer {
 public:
  // The most words a buffer holds: the title's banner takes the most.
  static constexpr std::size_t kMostWords = 2001;

  // Throws MachineError (Overflow) for more words than kMostWords.
  explicit ImageBuffer(std::size_t words);

  std::size_t sizeInBytes() const { return size_ * 2; }
  int width() const { return size_ == 0 ? 0 : words_[0] / 8; }
  int height() const { return size_ < 2 ? 0 : words_[1]; }
  std::uint8_t pixel(int x, int y) const;  // within width() x height()

  std::span<std::uint16_t> words() { return {words_.data(), size_}; }
  std::span<const std::uint16_t> words() const { return {words_.data(), size_}; }

 private:
  std::array<std::uint16_t, kMostWords> words_{};
  std::size_t size_;
};

enum class ImageAction { kPset, kXor };

// Fills the buffer's header and pixels from the rectangle of corners (x1, y1) and (x2, y2), in
// any order and both included; the screen stays as it is. A corner off the screen or a buffer
// too short throws MachineError (Illegal function call).
void captureImage(const Screen& screen, int x1, int y1, int x2, int y2, ImageBuffer& buffer);

// Draws the image with its top-left at (x, y): kPset replaces the pixels under it, kXor flips
// them, so a second kXor drawing at the same place restores them. Throws MachineError (Illegal
// function call) when the image would leave the screen or the buffer is shorter than its
// header claims.
void drawImage(Screen& screen, int x, int y, const ImageBuffer& buffer, ImageAction action);

}  // namespace crunchlet
