// The screen written as an indexed PNG with libpng.
#include "host/picture/write_screenshot.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "host/files/file_beside.h"
#include "host/files/file_error.h"
#include "host/files/folder_beneath.h"
#include "host/files/script_shot_place.h"
#include "host/video/shown_colour_map.h"

namespace crunchlet {
namespace {

// Never returns, which lets writeScriptShot end its handler with this call although it owes a
// value.
[[noreturn]] void fail(const std::string& path, const std::string& reason) {
  throw ScreenshotError("cannot write the picture " + path + ": " + reason);
}

void writePng(const Pixels& pixels, const Palette& palette, std::FILE* file,
              const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  // Each pixel is one byte, an index into the colour map, so a row is kScreenWidth bytes and the
  // whole picture 320 * 200 = 64,000.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(palette.size());
  const ShownColourMap colourMap = shownColourMapOf(palette);
  const bool written =
      png_image_write_to_stdio(&image, file, 0, pixels.data(), kScreenWidth, colourMap.data()) != 0;
  if (!written) fail(path, image.message);
}

}  // namespace

std::uintmax_t writeScriptShot(const Pixels& pixels, const Palette& palette,
                               const std::string& path) {
  try {
    const FolderBeneath folder(path);
    // Asked before the new file is begun, and through the same folder descriptor, so the check and
    // the write concern the same opened folder.
    if (std::optional<std::string> fault = replacedFault(folder.descriptor(), path)) {
      throw ScreenshotError(*fault);
    }
    FileBeside file(folder.descriptor(), path, StaleBeside::kLeave);
    writePng(pixels, palette, file.stream(), path);
    // Taken while the stream stands at the end of the PNG, where its position is the size. ftell
    // gives -1 on failure, which is returned as 0 and not as a huge unsigned number.
    const long written = std::ftell(file.stream());
    file.replace();
    return written > 0 ? static_cast<std::uintmax_t>(written) : 0;
  } catch (const FileError& error) {
    fail(path, error.what());
  }
}

// Takes the path as given, with no FolderBeneath and no replacedFault, so a name from a key script
// belongs with writeScriptShot.
void writeScreenshot(const Pixels& pixels, const Palette& palette, const std::string& path) {
  try {
    FileBeside file(path);
    writePng(pixels, palette, file.stream(), path);
    file.replace();
  } catch (const FileError& error) {
    fail(path, error.what());
  }
}

}  // namespace crunchlet
