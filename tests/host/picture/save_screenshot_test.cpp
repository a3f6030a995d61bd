/*
 * Saves blank pictures into temporary folders through saveScreenshot and checks the paths it
 * returns against what the folder then holds. The numbering is tried with gaps, with a link
 * occupying a name and with several threads saving at once; the last case expects an error instead
 * of a path.
 */
#include "host/picture/save_screenshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "host/picture/write_screenshot.h"
#include "support/readers/png_reader.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

TEST(Screenshot, TakesTheNextFreeNumber) {
  test_support::TemporaryDirectory directory;
  // Any file occupies a name, whatever it holds. With 1 and 3 taken, the first save fills the gap
  // at 2 and the second passes over 3 to reach 4.
  std::ofstream(directory.path() / "crunchlet-0001.png") << "taken";
  std::ofstream(directory.path() / "crunchlet-0003.png") << "taken";
  Picture picture;
  EXPECT_EQ(saveScreenshot(picture, directory.path()).filename(), "crunchlet-0002.png");
  EXPECT_EQ(saveScreenshot(picture, directory.path()).filename(), "crunchlet-0004.png");
}

TEST(Screenshot, ALinkAtTheNextNameIsATakenNameNeverFollowed) {
  test_support::TemporaryDirectory directory;
  const std::filesystem::path elsewhere = directory.path() / "elsewhere.png";
  // The link dangles, as its target is never created: a check that follows links would call 0001
  // free, and a plain open for writing would then create elsewhere.png.
  std::filesystem::create_symlink(elsewhere, directory.path() / "crunchlet-0001.png");
  EXPECT_EQ(saveScreenshot(Picture{}, directory.path()).filename(), "crunchlet-0002.png");
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
}

// Two games saving into one folder at once: every picture gets a name of its own and each
// file is one whole picture.
TEST(Screenshot, WritersSavingAtOnceNeverShareAName) {
  test_support::TemporaryDirectory directory;
  constexpr int kWriters = 4;
  constexpr int kEach = 25;
  // Sized before the threads start, so each one appends to its own inner vector without a lock.
  std::vector<std::vector<std::filesystem::path>> saved(kWriters);
  std::vector<std::thread> writers;
  writers.reserve(kWriters);
  for (int writer = 0; writer < kWriters; ++writer) {
    writers.emplace_back([&, writer] {
      for (int i = 0; i < kEach; ++i) saved[writer].push_back(saveScreenshot({}, directory.path()));
    });
  }
  for (std::thread& writer : writers) writer.join();
  std::set<std::filesystem::path> names;
  for (const auto& paths : saved) names.insert(paths.begin(), paths.end());
  // The set drops duplicates, so 4 * 25 = 100 names remain only if no two saves returned the same
  // path.
  EXPECT_EQ(names.size(), std::size_t{kWriters * kEach});
  for (const std::filesystem::path& name : names) {
    EXPECT_EQ(test_support::readPng(name.string()).pixels.size(),
              std::size_t{kScreenWidth * kScreenHeight})
        << name;
  }
  // Counting the folder's entries also catches stray files that no save returned.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}),
            kWriters * kEach);
}

TEST(Screenshot, AnUnwritableFolderIsASnapshotError) {
  EXPECT_THROW(saveScreenshot(Picture{}, "/nonexistent-folder"), ScreenshotError);
}

}  // namespace
}  // namespace crunchlet
