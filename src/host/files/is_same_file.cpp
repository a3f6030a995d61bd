// Asking the file system whether two names are one file.
#include "host/files/is_same_file.h"

namespace crunchlet {

bool isSameFile(const std::filesystem::path& one, const std::filesystem::path& other) {
  std::error_code ignored;
  if (std::filesystem::equivalent(one, other, ignored)) return true;
  const std::filesystem::path oneName =
      std::filesystem::weakly_canonical(std::filesystem::absolute(one), ignored);
  if (ignored) return false;
  const std::filesystem::path otherName =
      std::filesystem::weakly_canonical(std::filesystem::absolute(other), ignored);
  return !ignored && oneName == otherName;
}

}  // namespace crunchlet
