// The page has no files: no two names of a key script can be one file. The page's build
// takes this in place of the one that asks the file system, which it does not have.
#include "host/files/is_same_file.h"

namespace crunchlet {

bool isSameFile(const std::filesystem::path&, const std::filesystem::path&) {
  return false;
}

}  // namespace crunchlet
