/*
 * Checks that a new file is written under a temporary name in the target's own folder and takes
 * the target's name only when asked to. The tests write through the object's stream, then put the
 * file in place or let the object go out of scope, and look at what the folder holds. Counting its
 * entries catches leftovers whose names a test cannot know.
 */
#include "host/files/file_beside.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/files/file_error.h"
#include "support/readers/file_contents.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::contentsOf;

namespace fs = std::filesystem;
using test_support::TemporaryDirectory;

// Dot-files count too, since directory_iterator does not skip them, so a file beside that was left
// over shows up. Subfolders are not entered.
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
    // Without the flush, "new" could still sit in the stream's buffer and the next check would
    // prove little.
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
    // The block ends without replace(), so the destructor alone has to clear the half-written
    // file.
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
  // Opening a second write of a taken name succeeds; the clash is found only when it is placed.
  FileBeside second(path);
  std::fputs("second", second.stream());
  EXPECT_THROW(second.placeWithoutReplacing(), FileError);
  EXPECT_EQ(contentsOf(path), "first");
}

// A file beside of a process that was killed (no one holds it) is found by the next write of
// the same name: removed, or with StaleBeside::kKeep put under the next free numbered name.
// One that is being written is left alone.
TEST(FileBeside, AFileBesideOfAKilledRunIsClearedByTheNextWriteOfItsName) {
  TemporaryDirectory directory;
  const fs::path path = directory.path() / "run.keys";
  std::ofstream(directory.path() / ".run.keys.dead01") << "1 key 4\n";
  std::ofstream(directory.path() / ".run.keys.dead02").close();
  std::ofstream(directory.path() / ".other.keys.dead03") << "not ours\n";
  {
    FileBeside live(path, StaleBeside::kKeep);
    EXPECT_EQ(live.keptStale(), std::vector<fs::path>{directory.path() / "run-1.keys"});
    EXPECT_EQ(contentsOf(directory.path() / "run-1.keys"), "1 key 4\n");
    EXPECT_FALSE(fs::exists(directory.path() / ".run.keys.dead02")) << "an empty one holds nothing";
    FileBeside second(path);
    EXPECT_TRUE(fs::exists(live.besidePath())) << "a file being written is no one's to clear";
    EXPECT_TRUE(second.keptStale().empty());
  }
  EXPECT_TRUE(fs::exists(directory.path() / ".other.keys.dead03"));
  std::ofstream(directory.path() / ".picture.png.dead04") << "half a picture";
  // Nothing is written, so this clears the leftover and puts an empty picture.png in place.
  FileBeside(directory.path() / "picture.png").replace();
  EXPECT_FALSE(fs::exists(directory.path() / ".picture.png.dead04"));
  // Left are run-1.keys, .other.keys.dead03 and picture.png; live and second removed their own
  // files when their block ended.
  EXPECT_EQ(entriesIn(directory.path()), 3u);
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
  // The link's target does not exist, so creating a file through the link would make elsewhere.png
  // appear.
  fs::create_symlink(directory.path() / "elsewhere.png", link);
  EXPECT_FALSE(takeNewName(link));
  EXPECT_FALSE(fs::exists(directory.path() / "elsewhere.png"));
}

}  // namespace
}  // namespace crunchlet
