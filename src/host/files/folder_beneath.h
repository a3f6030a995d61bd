// Opening the folder a relative name lies in without leaving the current folder.
#pragma once

#include <filesystem>

#include "host/files/file_error.h"

namespace crunchlet {

// A folder on the way is not there.
class FolderMissingError : public FileError {
 public:
  using FileError::FileError;
};

// The folder that holds `path`, a relative path that must stay in and below the current
// folder, opened a component at a time: never through a link, never by '..', so that a name
// from someone else (a shared key script's) can reach nothing outside. FileError naming what
// stands in the way; FolderMissingError when a folder on the way is not there.
class FolderBeneath {
 public:
  explicit FolderBeneath(const std::filesystem::path& path);
  ~FolderBeneath();
  FolderBeneath(const FolderBeneath&) = delete;
  FolderBeneath& operator=(const FolderBeneath&) = delete;

  int descriptor() const { return descriptor_; }

 private:
  int descriptor_ = -1;
};

}  // namespace crunchlet
