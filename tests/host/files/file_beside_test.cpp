#include "host/files/file_beside.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/files/file_error.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

namespace fs = std::filesystem;
using test_support::TemporaryDirectory;

std::string contentsOf(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::size_t entriesIn(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(FileBeside, TheOldFileStaysUntilTheNewOneIsWhole) {
  TemporaryDirectory directory;
  const fs::path path = directory.path() / "picture.png";
  std::ofstream(path) << "old";
  {
    FileBeside file(path);
    std::fputs("new", file.stream());
    std::fflush(file.stream());
    EXPECT_EQ(contentsOf(path), "old");
    file.replace();
  }
  EXPECT_EQ(contentsOf(path), "new");
  EXPECT_EQ(entriesIn(directory.path()), 1u);
}

TEST(FileBeside, AWriteNeverPutInPlaceLeavesNothingBehind) {
  TemporaryDirectory directory;
  const fs::path path = directory.path() / "picture.png";
  std::ofstream(path) << "old";
  {
    FileBeside file(path);
    std::fputs("half", file.stream());
  }
  EXPECT_EQ(contentsOf(path), "old");
  EXPECT_EQ(entriesIn(directory.path()), 1u);
}

TEST(FileBeside, PlacingWithoutReplacingLeavesAnExistingFileAlone) {
  TemporaryDirectory directory;
  const fs::path path = directory.path() / "run.keys";
  {
    FileBeside file(path);
    std::fputs("first", file.stream());
    file.placeWithoutReplacing();
  }
  FileBeside second(path);
  std::fputs("second", second.stream());
  EXPECT_THROW(second.placeWithoutReplacing(), FileError);
  EXPECT_EQ(contentsOf(path), "first");
}

TEST(FileBeside, AFolderThatIsNotThereIsAFileError) {
  EXPECT_THROW(FileBeside("/nonexistent-folder/picture.png"), FileError);
}

TEST(TakeNewName, TakesAFreeNameOnceAndNeverThroughALink) {
  TemporaryDirectory directory;
  const fs::path path = directory.path() / "crunchlet-0001.png";
  EXPECT_TRUE(takeNewName(path));
  EXPECT_FALSE(takeNewName(path));
  const fs::path link = directory.path() / "crunchlet-0002.png";
  fs::create_symlink(directory.path() / "elsewhere.png", link);
  EXPECT_FALSE(takeNewName(link));
  EXPECT_FALSE(fs::exists(directory.path() / "elsewhere.png"));
}

}  // namespace
}  // namespace crunchlet
