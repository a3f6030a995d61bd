// A temporary file beside its final one, renamed into place once complete.
#include "host/capture/replaced_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace crunchlet {

ReplacedFile::ReplacedFile(std::filesystem::path path) : path_(std::move(path)) {
  // The same folder, so that the rename stays on one file system and is atomic.
  std::string pattern = path_.string() + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  descriptor_ = mkstemp(name.data());
  if (descriptor_ < 0) fail(std::strerror(errno));
  temporary_ = name.data();
  // mkstemp keeps the file to its owner; a capture is made to be shared.
  if (fchmod(descriptor_, 0644) != 0) fail(std::strerror(errno));
}

ReplacedFile::~ReplacedFile() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!committed_) std::remove(temporary_.c_str());
}

int ReplacedFile::release() {
  const int released = descriptor_;
  descriptor_ = -1;
  return released;
}

void ReplacedFile::commit() {
  if (descriptor_ >= 0 && close(release()) != 0) fail(std::strerror(errno));
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) fail(std::strerror(errno));
  committed_ = true;
}

void ReplacedFile::fail(const std::string& reason) const {
  throw CaptureError("cannot write " + path_.string() + ": " + reason);
}

}  // namespace crunchlet
