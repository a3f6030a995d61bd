// Writing beside the final name: the temporary file, its mode, the sync and the rename.
#include "host/files/file_beside.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "host/files/file_error.h"
#include "host/files/numbered_name.h"

namespace crunchlet {
namespace {

constexpr std::size_t kBesideLetters = 6;

// The name beside `name`: hidden, and its own in the folder.
std::string besideName(const std::string& name) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  std::string beside = "." + name + ".";
  for (std::size_t i = 0; i < kBesideLetters; ++i) beside += kLetters[letter(random)];
  return beside;
}

std::string reason() {
  return std::strerror(errno);
}

int folderOf(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const int descriptor = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) throw FileError(reason());
  return descriptor;
}

}  // namespace

// Braces, so that the folder is opened from the path before the path is moved on.
FileBeside::FileBeside(std::filesystem::path path, StaleBeside stale)
    : FileBeside{Folder{folderOf(path)}, std::move(path), stale} {}

FileBeside::FileBeside(int folder, std::filesystem::path path, StaleBeside stale)
    : FileBeside(Folder{fcntl(folder, F_DUPFD_CLOEXEC, 0)}, std::move(path), stale) {}

FileBeside::FileBeside(Folder folder, std::filesystem::path path, StaleBeside stale)
    : path_(std::move(path)), name_(path_.filename().string()), folder_(folder.descriptor) {
  if (folder_ < 0) fail(reason());
  try {
    struct stat status {};
    if (fstatat(folder_, name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
      fail("it is not a plain file");
    }
    clearStale(stale);
    create();
  } catch (const FileError&) {
    close(folder_);
    throw;
  }
  beside_ = path_.parent_path() / besideName_;
}

// A writer holds its file locked from its first moment to its last (see create()), so a file
// beside of this name that can be locked has no writer left.
void FileBeside::clearStale(StaleBeside stale) {
  if (stale == StaleBeside::kLeave) return;
  const int listed = openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* entries = listed < 0 ? nullptr : fdopendir(listed);
  if (entries == nullptr) {
    if (listed >= 0) close(listed);
    return;  // a folder that cannot be listed has nothing cleared
  }
  const std::string prefix = "." + name_ + ".";
  while (const dirent* entry = readdir(entries)) {
    const std::string name = entry->d_name;
    if (!name.starts_with(prefix) || name.size() != prefix.size() + kBesideLetters) continue;
    const int file = openat(folder_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) continue;
    struct stat status {};
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) &&
        flock(file, LOCK_EX | LOCK_NB) == 0) {
      bool kept = stale == StaleBeside::kRemove || status.st_size == 0;
      for (int number = 1; !kept && number <= kMostNumberedNames; ++number) {
        const std::filesystem::path keptAs = numberedName(path_, number);
        kept = linkat(folder_, name.c_str(), folder_, keptAs.filename().c_str(), 0) == 0;
        if (kept) keptStale_.push_back(keptAs);
      }
      if (kept) unlinkat(folder_, name.c_str(), 0);
    }
    close(file);
  }
  closedir(entries);
}

// The lock is taken once the file is made; a clearer that took the file in between has
// removed or moved it, and then another is made.
void FileBeside::create() {
  const mode_t mask = umask(0);
  umask(mask);
  for (int attempt = 0; attempt < 100 && lock_ < 0; ++attempt) {
    besideName_ = besideName(name_);
    // The placed file gets the mode any new file would.
    descriptor_ = openat(folder_, besideName_.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666 & ~mask);
    if (descriptor_ < 0) {
      if (errno == EEXIST) continue;
      fail(reason());
    }
    lock_ = openat(folder_, besideName_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat made {};
    struct stat named {};
    if (lock_ < 0 || flock(lock_, LOCK_EX) != 0 || fstat(descriptor_, &made) != 0 ||
        fstatat(folder_, besideName_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        made.st_ino != named.st_ino || made.st_dev != named.st_dev) {
      if (lock_ >= 0) close(lock_);
      lock_ = -1;
      close(descriptor_);
      descriptor_ = -1;
    }
  }
  if (lock_ < 0) fail("no file beside it could be made");
}

FileBeside::~FileBeside() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
  } else if (descriptor_ >= 0) {
    close(descriptor_);
  }
  if (!placed_) unlinkat(folder_, besideName_.c_str(), 0);
  close(lock_);
  close(folder_);
}

std::FILE* FileBeside::stream() {
  if (stream_ == nullptr && descriptor_ >= 0) {
    stream_ = fdopen(descriptor_, "wb");
    if (stream_ == nullptr) fail(reason());
  }
  return stream_;
}

void FileBeside::giveMode(unsigned mode) {
  if (fchmod(descriptor_, static_cast<mode_t>(mode)) != 0) fail(reason());
}

void FileBeside::replace() {
  finishWriting();
  if (renameat(folder_, besideName_.c_str(), folder_, name_.c_str()) != 0) fail(reason());
  placed_ = true;
}

void FileBeside::placeWithoutReplacing() {
  if (!placeWithoutReplacingAs(path_)) fail("it exists already");
}

bool FileBeside::placeWithoutReplacingAs(const std::filesystem::path& name) {
  finishWriting();
  // A hard link is made only where no name is; then the name beside goes.
  if (linkat(folder_, besideName_.c_str(), folder_, name.filename().c_str(), 0) != 0) {
    if (errno == EEXIST) return false;
    fail(reason());
  }
  placed_ = true;
  unlinkat(folder_, besideName_.c_str(), 0);
  return true;
}

// Closed at the first name a placing tries; the next name tried finds it closed.
void FileBeside::finishWriting() {
  if (descriptor_ < 0) return;
  const bool written = (stream_ == nullptr || std::fflush(stream_) == 0) && fsync(descriptor_) == 0;
  const int error = errno;
  const bool closed = (stream_ != nullptr ? std::fclose(stream_) : close(descriptor_)) == 0;
  stream_ = nullptr;
  descriptor_ = -1;
  if (!written) errno = error;
  if (!written || !closed) fail(reason());
}

void FileBeside::fail(const std::string& what) const {
  throw FileError(what);
}

bool takeNewName(const std::filesystem::path& path) {
  const int descriptor =
      open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor >= 0) {
    close(descriptor);
    return true;
  }
  if (errno == EEXIST) return false;
  throw FileError(reason());
}

}  // namespace crunchlet
