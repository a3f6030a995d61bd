/*
 * Reads a file in binary mode, so no line ending is changed; a missing file and an empty one give
 * the same result.
 */
#include "support/readers/file_contents.h"

#include <fstream>
#include <sstream>

namespace crunchlet::test_support {

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace crunchlet::test_support
