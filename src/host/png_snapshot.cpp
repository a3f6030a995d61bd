/*
 * Writes the screen as an indexed PNG in one pass: open the file, widen the palette to 8-bit
 * colours, let libpng encode the pixels, close. Any step that fails ends in a SnapshotError naming
 * the path and the reason.
 */
#include "host/png_snapshot.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace crunchlet {
namespace {

constexpr int kMaxComponent = 63;
constexpr int kMaxByte = 255;

// Floor, not rounding: the picture format fixes each component as 255 * v / 63 cut down.
std::array<png_byte, 3 * 256> colourMapOf(const Palette& palette) {
  std::array<png_byte, 3 * 256> map{};
  for (std::size_t index = 0; index < palette.size(); ++index) {
    const Rgb6& entry = palette[index];
    // Multiplying first keeps the fraction until the division cuts it: 32 gives 8160 / 63 = 129,
    // where 32 / 63 alone would be 0.
    map[3 * index] = static_cast<png_byte>(kMaxByte * entry.red / kMaxComponent);
    map[3 * index + 1] = static_cast<png_byte>(kMaxByte * entry.green / kMaxComponent);
    map[3 * index + 2] = static_cast<png_byte>(kMaxByte * entry.blue / kMaxComponent);
  }
  return map;
}

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
  throw SnapshotError("cannot write the picture " + path + ": " + reason);
}

// Closes the file when a throw unwinds past it; the normal path closes by hand to see the result.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void writeSnapshot(const Pixels& pixels, const Palette& palette, const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) fail(path, std::strerror(errno));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(palette.size());
  const std::array<png_byte, 3 * 256> colourMap = colourMapOf(palette);
  const bool written = png_image_write_to_stdio(&image, file.get(), 0, pixels.data(), kScreenWidth,
                                                colourMap.data()) != 0;
  if (!written) fail(path, image.message);
  // Closing flushes what stdio still buffers, so a full disk may show only here. release() comes
  // first so that the deleter does not close the file again.
  if (std::fclose(file.release()) != 0) fail(path, std::strerror(errno));
}

}  // namespace crunchlet
