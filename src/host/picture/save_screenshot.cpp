#include "host/picture/save_screenshot.h"

#include <cstdio>

#include "host/files/file_beside.h"
#include "host/files/file_error.h"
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
    // The name is ours once taken, whoever else saves in this folder, and a link there is
    // a taken name, never a way to write elsewhere; the picture then replaces the empty file.
    bool taken = false;
    try {
      taken = takeNewName(path);
    } catch (const FileError& error) {
      throw SnapshotError("cannot write the picture " + path.string() + ": " + error.what());
    }
    if (!taken) continue;
    try {
      writeSnapshot(picture.pixels, picture.palette, path.string());
    } catch (const SnapshotError&) {
      std::filesystem::remove(path);
      throw;
    }
    return path;
  }
  throw SnapshotError("no screenshot written: crunchlet-0001.png to crunchlet-9999.png all exist");
}

}  // namespace crunchlet
