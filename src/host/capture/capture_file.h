// Capture files written beside their final name and renamed into place.
#pragma once

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "host/files/file_beside.h"

namespace crunchlet {

// A capture file could not be written; the message names the file and the reason.
class CaptureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A capture's file beside its final name (see FileBeside), its faults told as CaptureError.
class CaptureFile {
 public:
  explicit CaptureFile(std::filesystem::path path);

  // The open file beside, to write to, as a descriptor or as a stream (see FileBeside).
  int descriptor() const { return file_.descriptor(); }
  std::FILE* stream();
  // Flushes, syncs and closes the file and renames it into place.
  void commit();
  // Throws CaptureError naming the final file.
  [[noreturn]] void fail(const std::string& reason) const;

  const std::filesystem::path& path() const { return file_.path(); }

 private:
  FileBeside file_;
};

}  // namespace crunchlet
