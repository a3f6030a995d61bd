// The icon written as an RGBA PNG with libpng.
#include "host/picture/write_icon.h"

#include <png.h>

#include "host/files/file_beside.h"
#include "host/files/file_error.h"
#include "host/picture/write_screenshot.h"

namespace crunchlet {

void writeIcon(const IconPicture& icon, const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(icon.size);
  image.height = static_cast<png_uint_32>(icon.size);
  image.format = PNG_FORMAT_RGBA;
  try {
    FileBeside file(path);
    // The row stride of 0 tells libpng that the rows follow each other without gaps, so icon.rgba
    // must hold size * size * 4 bytes.
    if (png_image_write_to_stdio(&image, file.stream(), 0, icon.rgba.data(), 0, nullptr) == 0) {
      throw ScreenshotError("cannot write the icon " + path + ": " + image.message);
    }
    // Reached only once libpng has reported success; a failed write throws before it.
    file.replace();
  } catch (const FileError& error) {
    // Callers get one error type; the ScreenshotError thrown above passes this handler by.
    throw ScreenshotError("cannot write the icon " + path + ": " + error.what());
  }
}

}  // namespace crunchlet
