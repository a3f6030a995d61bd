// Screenshots under the first free crunchlet-NNNN.png name.
#include "host/picture/save_screenshot.h"

#include "host/files/file_error.h"
#include "host/files/numbered_file.h"
#include "host/picture/write_screenshot.h"

namespace crunchlet {

std::filesystem::path saveScreenshot(const Picture& picture, const std::filesystem::path& folder) {
  std::optional<std::filesystem::path> path;
  try {
    path = takeFreeNumberedFile(folder, ".png");
  } catch (const FileError& error) {
    throw ScreenshotError("no screenshot written in " + folder.string() + ": " + error.what());
  }
  if (!path) {
    throw ScreenshotError(
        "no screenshot written: crunchlet-0001.png to crunchlet-9999.png all exist");
  }
  // The picture replaces the empty file that holds the name, or leaves the name free again.
  try {
    writeScreenshot(picture.pixels, picture.palette, path->string());
  } catch (const ScreenshotError&) {
    std::filesystem::remove(*path);
    throw;
  }
  return *path;
}

}  // namespace crunchlet
