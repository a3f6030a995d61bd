// Taking turns on a lock file.
#include "host/files/file_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "host/files/file_error.h"
#include "support/temporary_directory.h"

namespace crunchlet {
namespace {

namespace fs = std::filesystem;
using test_support::TemporaryDirectory;

// A lock held elsewhere is waited for only as long as asked; once it ends, it is taken.
TEST(FileLock, AHeldLockIsAnErrorOncePatienceRunsOutAndIsTakenWhenGivenUp) {
  TemporaryDirectory directory;
  const fs::path path = directory.path() / ".crunchlet.ini.lock";
  std::optional<FileLock> held(std::in_place, path, std::chrono::milliseconds{0});
  try {
    FileLock second(path, std::chrono::milliseconds{0});
    ADD_FAILURE() << "a held lock was taken twice";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), "another held it for longer than 0 ms");
  }
  held.reset();
  EXPECT_NO_THROW(FileLock(path, std::chrono::milliseconds{0}));
  EXPECT_TRUE(fs::is_regular_file(path));
}

// Whatever was put at the lock's name is never followed or waited on.
TEST(FileLock, OnlyAPlainFileIsALockFile) {
  TemporaryDirectory directory;
  const fs::path link = directory.path() / "link.lock";
  const fs::path fifo = directory.path() / "fifo.lock";
  fs::create_symlink(directory.path() / "elsewhere", link);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<fs::path, const char*> cases[] = {
      {link, "it is a link"},
      {fifo, "it is not a plain file"},
  };
  for (const auto& [path, reason] : cases) {
    try {
      FileLock lock(path, std::chrono::milliseconds{0});
      ADD_FAILURE() << path << " was taken as a lock file";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), reason) << path;
    }
  }
  EXPECT_FALSE(fs::exists(directory.path() / "elsewhere"));
}

}  // namespace
}  // namespace crunchlet
