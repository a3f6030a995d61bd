// The lock taken without blocking and tried again with growing rests, so that a lock that is
// never given up (a stuck NFS lock, a writer stopped in the middle) ends in an error instead
// of a program that hangs.
#include "host/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "host/files/file_error.h"

namespace crunchlet {
namespace {

constexpr std::chrono::milliseconds kFirstRest{1};
constexpr std::chrono::milliseconds kLongestRest{100};

// Without blocking, so that a FIFO put at the name does not stall the open; read-only, which
// is all a flock needs, so that a lock file made by another user of a shared folder serves.
int openLockFile(const std::filesystem::path& path) {
  const int descriptor =
      open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    throw FileError(errno == ELOOP ? "it is a link" : std::strerror(errno));
  }
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    throw FileError("it is not a plain file");
  }
  return descriptor;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& path, std::chrono::milliseconds patience)
    : descriptor_(openLockFile(path)) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (std::chrono::milliseconds rest = kFirstRest;; rest = std::min(2 * rest, kLongestRest)) {
    if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
    const int error = errno;
    if (error == EINTR) continue;
    const bool held = error == EWOULDBLOCK;
    if (!held || std::chrono::steady_clock::now() >= giveUp) {
      close(descriptor_);
      throw FileError(held ? "another held it for longer than " + std::to_string(patience.count()) +
                                 " ms"
                           : std::strerror(error));
    }
    std::this_thread::sleep_for(rest);
  }
}

FileLock::~FileLock() {
  close(descriptor_);
}

}  // namespace crunchlet
