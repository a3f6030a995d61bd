#include "host/picture/save_screenshot.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/picture/write_snapshot.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

TEST(Screenshot, TakesTheNextFreeNumber) {
  test_support::TemporaryDirectory directory;
  std::ofstream(directory.path() / "crunchlet-0001.png") << "taken";
  std::ofstream(directory.path() / "crunchlet-0003.png") << "taken";
  Picture picture;
  EXPECT_EQ(saveScreenshot(picture, directory.path()).filename(), "crunchlet-0002.png");
  EXPECT_EQ(saveScreenshot(picture, directory.path()).filename(), "crunchlet-0004.png");
}

TEST(Screenshot, AnUnwritableFolderIsASnapshotError) {
  EXPECT_THROW(saveScreenshot(Picture{}, "/nonexistent-folder"), SnapshotError);
}

}  // namespace
}  // namespace crunchlet
