// Screenshots under the first free crunchlet-NNNN.png name.
#include "host/picture/save_screenshot.h"

#include "host/picture/numbered_file.h"
#include "host/picture/write_snapshot.h"

namespace crunchlet {

std::filesystem::path saveScreenshot(const Picture& picture, const std::filesystem::path& folder) {
  const std::optional<std::filesystem::path> path = firstFreeNumberedFile(folder, ".png");
  if (!path) {
    throw SnapshotError(
        "no screenshot written: crunchlet-0001.png to crunchlet-9999.png all exist");
  }
  writeSnapshot(picture.pixels, picture.palette, path->string());
  return *path;
}

}  // namespace crunchlet
