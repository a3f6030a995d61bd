/*
 * Finds what stands against writing a shot: an empty result is no objection, a string the reason.
 * scriptShotPlaceFault() opens the folder and passes its descriptor to replacedFault(), which
 * judges the path's last name inside it. Neither writes anything.
 */
#include "host/files/script_shot_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "host/files/folder_beneath.h"

namespace crunchlet {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

}  // namespace

std::optional<std::string> replacedFault(int folder, const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  struct stat status {};
  if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return std::string(std::strerror(errno));
  }
  const std::string notAPicture =
      "the shot '" + path + "' would replace a file that is not a PNG picture";
  if (!S_ISREG(status.st_mode)) return notAPicture;
  // Without blocking, so that a FIFO put there since the look above cannot stall the open.
  const int file = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return std::string(std::strerror(errno));
  char start[kPngSignature.size()] = {};
  // A file under eight bytes, even an empty one, reads short and is no picture.
  const bool picture = read(file, start, sizeof start) == static_cast<ssize_t>(sizeof start) &&
                       std::string_view(start, sizeof start) == kPngSignature;
  close(file);
  if (!picture) return notAPicture;
  return std::nullopt;
}

std::optional<std::string> scriptShotPlaceFault(const std::string& path) {
  try {
    const FolderBeneath folder(path);
    return replacedFault(folder.descriptor(), path);
  } catch (const FolderMissingError&) {
    // Caught ahead of FileError, its base, which would turn a missing folder into a fault.
    return std::nullopt;
  } catch (const FileError& error) {
    return "the shot '" + path + "' cannot be written there: " + error.what();
  }
}

}  // namespace crunchlet
