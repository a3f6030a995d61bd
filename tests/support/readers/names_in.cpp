/*
 * Lists one folder without going into its subfolders; the set sorts the names, so the order on
 * disk does not matter.
 */
#include "support/readers/names_in.h"

namespace crunchlet::test_support {

std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace crunchlet::test_support
