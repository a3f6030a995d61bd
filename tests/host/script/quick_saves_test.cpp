// Quick saves under numbered names, never over a file, and the newest of them found.
#include "host/script/quick_saves.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "host/files/file_error.h"
#include "support/readers/file_contents.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

using test_support::contentsOf;
using test_support::TemporaryDirectory;

// The folder starts with a file already holding number 1, so the two saves land on 0002 and 0003.
// Their write times are then set by hand, because two quick writes may or may not share a
// timestamp.
TEST(QuickSaves, EachSaveTakesTheFirstFreeNameAndIsFoundAsTheNewest) {
  const TemporaryDirectory directory;
  EXPECT_EQ(newestQuickSave(directory.path()), std::nullopt);
  std::ofstream(directory.path() / "crunchlet-0001.keys") << "someone's\n";
  const std::filesystem::path first = writeQuickSave(directory.path(), "1 key 4\n");
  EXPECT_EQ(first, directory.path() / "crunchlet-0002.keys");
  EXPECT_EQ(contentsOf(first), "1 key 4\n");
  EXPECT_EQ(contentsOf(directory.path() / "crunchlet-0001.keys"), "someone's\n");
  // Written the same instant or later, the one written last is the newest.
  const std::filesystem::path second = writeQuickSave(directory.path(), "1 key 5\n");
  // With equal times only the names differ, and 0003 has to win over 0002.
  std::filesystem::last_write_time(second, std::filesystem::last_write_time(first));
  EXPECT_EQ(newestQuickSave(directory.path()), second);
  // One second is enough to make 0002 the newest again: the time outranks the number in the name.
  std::filesystem::last_write_time(
      first, std::filesystem::last_write_time(second) + std::chrono::seconds(1));
  EXPECT_EQ(newestQuickSave(directory.path()), first);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()),
                          std::filesystem::directory_iterator()),
            3)
      << "nothing left beside";
}

// Only the saves' own plain files are saves: a link, a folder or another name is not one.
TEST(QuickSaves, OnlyAPlainFileOfASavesNameIsASave) {
  const TemporaryDirectory directory;
  const std::filesystem::path save = writeQuickSave(directory.path(), "1 key 4\n");
  // Five seconds ahead of the real save, so a decoy given this time would win if its name or kind
  // were not checked.
  const auto later = std::filesystem::last_write_time(save) + std::chrono::seconds(5);
  std::filesystem::create_directory(directory.path() / "crunchlet-0007.keys");
  std::filesystem::create_symlink(save, directory.path() / "crunchlet-0008.keys");
  std::ofstream(directory.path() / "crunchlet-009.keys") << "1 key 4\n";
  std::ofstream(directory.path() / "other.keys") << "1 key 4\n";
  // The link is left out because setting its time would follow it and change the save's own time.
  for (const char* name : {"crunchlet-0007.keys", "crunchlet-009.keys", "other.keys"}) {
    std::filesystem::last_write_time(directory.path() / name, later);
  }
  EXPECT_EQ(newestQuickSave(directory.path()), save);
  EXPECT_EQ(newestQuickSave(directory.path() / "missing"), std::nullopt);
}

TEST(QuickSaves, ASaveThatCannotBeWrittenLeavesNoName) {
  const TemporaryDirectory directory;
  // A missing folder is an error when writing, though searching one merely finds nothing.
  EXPECT_THROW(writeQuickSave(directory.path() / "missing", "1 key 4\n"), FileError);
  // Empty files are enough to use up the numbers 1 to 9999, since a name counts as taken by
  // existing.
  for (int number = 1; number <= 9999; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "crunchlet-%04d.keys", number);
    std::ofstream(directory.path() / name);
  }
  try {
    writeQuickSave(directory.path(), "1 key 4\n");
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_STREQ(error.what(), "crunchlet-0001.keys to crunchlet-9999.keys all exist");
  }
}

}  // namespace
}  // namespace crunchlet
