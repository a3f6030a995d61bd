// Asking the file system whether two names are one file.
#include "host/files/is_same_file.h"

namespace crunchlet {

bool isSameFile(const std::filesystem::path& one, const std::filesystem::path& other) {
  std::error_code ignored;
  return std::filesystem::equivalent(one, other, ignored);
}

}  // namespace crunchlet
