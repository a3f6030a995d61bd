#include "host/files/file_beside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/files/file_error.h"

namespace crunchlet {
namespace {

// mkstemp makes its file readable by its owner alone; the placed file gets the mode any new
// file would.
void giveUsualMode(int descriptor) {
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(descriptor, 0666 & ~mask);
}

std::string reason() {
  return std::strerror(errno);
}

}  // namespace

FileBeside::FileBeside(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code ignored;
  const auto status = std::filesystem::symlink_status(path_, ignored);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
      !std::filesystem::is_symlink(status)) {
    fail("it is not a plain file");
  }
  const std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : ".";
  std::string pattern = (folder / ("." + path_.filename().string() + ".XXXXXX")).string();
  descriptor_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor_ < 0) fail(reason());
  beside_ = pattern;
  giveUsualMode(descriptor_);
}

FileBeside::~FileBeside() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
  } else if (descriptor_ >= 0) {
    close(descriptor_);
  }
  if (!placed_) unlink(beside_.c_str());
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
  if (std::rename(beside_.c_str(), path_.c_str()) != 0) fail(reason());
  placed_ = true;
}

void FileBeside::placeWithoutReplacing() {
  if (!placeWithoutReplacingAs(path_)) fail("it exists already");
}

bool FileBeside::placeWithoutReplacingAs(const std::filesystem::path& name) {
  finishWriting();
  // A hard link is made only where no name is; then the name beside goes.
  if (link(beside_.c_str(), name.c_str()) != 0) {
    if (errno == EEXIST) return false;
    fail(reason());
  }
  placed_ = true;
  unlink(beside_.c_str());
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
