#include "host/picture/save_screenshot.h"

#include <cstdio>

#include "host/picture/write_snapshot.h"

namespace crunchlet {

namespace {

constexpr int kMostScreenshots = 9999;

std::filesystem::path screenshotPath(const std::filesystem::path& folder, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "crunchlet-%04d.png", number);
  return folder / name;
}

}  // namespace

std::filesystem::path saveScreenshot(const Picture& picture, const std::filesystem::path& folder) {
  for (int number = 1; number <= kMostScreenshots; ++number) {
    std::filesystem::path path = screenshotPath(folder, number);
    if (std::filesystem::exists(path)) continue;
    writeSnapshot(picture.pixels, picture.palette, path.string());
    return path;
  }
  throw SnapshotError("no screenshot written: crunchlet-0001.png to crunchlet-9999.png all exist");
}

}  // namespace crunchlet
