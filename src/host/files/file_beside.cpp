#include "host/files/file_beside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "host/files/file_error.h"

namespace crunchlet {
namespace {

// The name beside `name`: hidden, and its own in the folder.
std::string besideName(const std::string& name) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  std::string beside = "." + name + ".";
  for (int i = 0; i < 6; ++i) beside += kLetters[letter(random)];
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

FileBeside::FileBeside(std::filesystem::path path) : FileBeside(Folder{folderOf(path)}, path) {}

FileBeside::FileBeside(int folder, std::filesystem::path path)
    : FileBeside(Folder{fcntl(folder, F_DUPFD_CLOEXEC, 0)}, std::move(path)) {}

FileBeside::FileBeside(Folder folder, std::filesystem::path path)
    : path_(std::move(path)), name_(path_.filename().string()), folder_(folder.descriptor) {
  if (folder_ < 0) fail(reason());
  struct stat status {};
  if (fstatat(folder_, name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
    close(folder_);
    fail("it is not a plain file");
  }
  const mode_t mask = umask(0);
  umask(mask);
  for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
    besideName_ = besideName(name_);
    // The placed file gets the mode any new file would.
    descriptor_ = openat(folder_, besideName_.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666 & ~mask);
    if (descriptor_ < 0 && errno != EEXIST) break;
  }
  if (descriptor_ < 0) {
    const std::string why = reason();
    close(folder_);
    fail(why);
  }
  beside_ = path_.parent_path() / besideName_;
}

FileBeside::~FileBeside() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
  } else if (descriptor_ >= 0) {
    close(descriptor_);
  }
  if (!placed_) unlinkat(folder_, besideName_.c_str(), 0);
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

void FileBeside::release() {
  descriptor_ = -1;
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

// A file given up to a library was closed there, and synced or not as it chose.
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
