/*
 * Walks from the current folder down to the folder that holds the path, keeping one descriptor
 * open at a time. Each part is looked up relative to the folder just opened, so renaming a folder
 * already passed cannot redirect the walk.
 */
#include "host/files/folder_beneath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace crunchlet {

FolderBeneath::FolderBeneath(const std::filesystem::path& path) {
  if (path.is_absolute()) throw FileError("it is not below the current folder");
  descriptor_ = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (descriptor_ < 0) throw FileError(std::strerror(errno));
  const auto fail = [this](const std::string& problem) {
    // A constructor that throws runs no destructor, so the descriptor is closed here.
    close(descriptor_);
    throw FileError(problem);
  };
  // The file's own name is not walked: `a/b/x.png` opens a, then b, and a bare `x.png` stays in
  // the current folder.
  for (const std::filesystem::path& part : path.parent_path()) {
    if (part == "." || part.empty()) continue;
    if (part == "..") fail("it leads out of the current folder with '..'");
    struct stat status {};
    if (fstatat(descriptor_, part.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) fail(std::strerror(errno));
      close(descriptor_);
      throw FolderMissingError(std::strerror(ENOENT));
    }
    if (S_ISLNK(status.st_mode)) fail("'" + part.string() + "' on the way is a link");
    // A folder swapped for a link meanwhile is still refused: the open does not follow it.
    const int next =
        openat(descriptor_, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) fail(std::strerror(errno));
    close(descriptor_);
    descriptor_ = next;
  }
}

FolderBeneath::~FolderBeneath() {
  close(descriptor_);
}

}  // namespace crunchlet
