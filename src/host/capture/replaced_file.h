// Capture files written beside their final name and renamed into place.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace crunchlet {

// A capture file could not be written; the message names the file and the reason.
class CaptureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file written under a temporary name beside its final one and renamed into place once
// complete, so a reader never sees half a file and a failed run leaves the old one alone.
class ReplacedFile {
 public:
  explicit ReplacedFile(std::filesystem::path path);
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  // The open temporary file, to write to; owned by this object until release().
  int descriptor() const { return descriptor_; }
  // Gives up ownership of the descriptor to a library that closes it itself.
  int release();
  // Closes the temporary file if still owned and renames it into place.
  void commit();
  // Throws CaptureError naming the final file.
  [[noreturn]] void fail(const std::string& reason) const;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::string temporary_;
  int descriptor_ = -1;
  bool committed_ = false;
};

}  // namespace crunchlet
