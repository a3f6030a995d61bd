// Capturing screen rectangles into image buffers and drawing them back.
#include "machine/image.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "machine/errors.h"

namespace crunchlet {
namespace {

constexpr int kHeaderBytes = 4;  // the width and height words
// The width of the actors' images, drawn by the dozen every frame.
constexpr int kActorWidth = 9;

std::size_t bytesNeeded(int width, int height) {
  return kHeaderBytes + static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Two pixel bytes to a word, the lower-addressed byte in the low half.
std::uint8_t byteAt(std::span<const std::uint16_t> words, std::size_t offset) {
  return static_cast<std::uint8_t>(words[offset / 2] >> (offset % 2 * 8));
}

void setByteAt(std::span<std::uint16_t> words, std::size_t offset, std::uint8_t value) {
  std::uint16_t& word = words[offset / 2];
  word = offset % 2 == 0 ? static_cast<std::uint16_t>((word & 0xFF00) | value)
                         : static_cast<std::uint16_t>((word & 0x00FF) | (value << 8));
}

std::size_t pixelOffset(int width, int x, int y) {
  return kHeaderBytes + static_cast<std::size_t>(y) * width + x;
}

// Eight at a time, as one word, then the rest one by one: a sprite's row is nine.
void xorBytes(std::uint8_t* target, const std::uint8_t* source, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t under;
    std::uint64_t image;
    std::memcpy(&under, target + i, sizeof under);
    std::memcpy(&image, source + i, sizeof image);
    under ^= image;
    std::memcpy(target + i, &under, sizeof under);
  }
  for (; i < count; ++i) target[i] ^= source[i];
}

}  // namespace

ImageBuffer::ImageBuffer(std::size_t words) : size_(words) {
  if (words > kMostWords) throw overflow();
}

std::uint8_t ImageBuffer::pixel(int x, int y) const {
  return byteAt(words_, pixelOffset(width(), x, y));
}

void captureImage(const Screen& screen, int x1, int y1, int x2, int y2, ImageBuffer& buffer) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (!Screen::onScreen(x1, y1) || !Screen::onScreen(x2, y2)) throw illegalFunctionCall();
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  if (buffer.sizeInBytes() < bytesNeeded(width, height)) throw illegalFunctionCall();
  const std::span<std::uint16_t> words = buffer.words();
  words[0] = static_cast<std::uint16_t>(width * 8);
  words[1] = static_cast<std::uint16_t>(height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      setByteAt(words, pixelOffset(width, x, y),
                static_cast<std::uint8_t>(screen.readPixel(x1 + x, y1 + y)));
    }
  }
}

void drawImage(Screen& screen, int x, int y, const ImageBuffer& buffer, ImageAction action) {
  const int width = buffer.width();
  const int height = buffer.height();
  const bool fits = x >= 0 && y >= 0 && Screen::onScreen(x + width - 1, y + height - 1);
  // A buffer whose header claims more pixels than it holds would be read past its end.
  if (!fits || buffer.sizeInBytes() < bytesNeeded(width, height)) throw illegalFunctionCall();
  const auto drawRows = [&](auto put) {
    const std::span<const std::uint16_t> words = buffer.words();
    // The words lie in memory in the adapter's byte order on a little-endian machine, so a row
    // is taken as it lies there; elsewhere each byte is picked out of its word.
    if constexpr (std::endian::native == std::endian::little) {
      const auto* source = reinterpret_cast<const std::uint8_t*>(words.data()) + kHeaderBytes;
      for (int row = 0; row < height; ++row, source += width) {
        put(&screen.at(x, y + row), source, width);
      }
    } else {
      std::vector<std::uint8_t> rowBytes(static_cast<std::size_t>(width));
      std::size_t offset = pixelOffset(width, 0, 0);
      for (int row = 0; row < height; ++row) {
        for (std::uint8_t& byte : rowBytes) byte = byteAt(words, offset++);
        put(&screen.at(x, y + row), rowBytes.data(), width);
      }
    }
  };
  // At a width the compiler knows, a row is one word and a byte with no loop around them.
  const auto drawRowsOf = [&](auto put) {
    if (width == kActorWidth) {
      drawRows([put](std::uint8_t* target, const std::uint8_t* source, int /*count*/) {
        put(target, source, kActorWidth);
      });
    } else {
      drawRows(put);
    }
  };
  if (action == ImageAction::kXor) {
    drawRowsOf(xorBytes);
  } else {
    drawRowsOf([](std::uint8_t* target, const std::uint8_t* source, int count) {
      std::memcpy(target, source, static_cast<std::size_t>(count));
    });
  }
}

}  // namespace crunchlet
