// An advisory lock on a lock file of its own, for a file that is replaced by renaming.
#pragma once

#include <chrono>
#include <filesystem>

namespace crunchlet {

// Holds an exclusive flock on the lock file at `path` from its making to its end, so that
// writers that each read, change and replace a file beside it take turns. The lock file is
// left in place when the lock ends: removing it would let a writer that opened it a moment
// before lock a name no one else sees.
class FileLock {
 public:
  // Takes the lock, making the lock file (empty) when it is missing. It is never opened through
  // a link, and must be a plain file. Waits while another holds the lock, but no longer than
  // `patience`. FileError with the reason when the lock cannot be taken in time or at all.
  FileLock(const std::filesystem::path& path, std::chrono::milliseconds patience);
  // Ends the lock.
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int descriptor_;
};

}  // namespace crunchlet
