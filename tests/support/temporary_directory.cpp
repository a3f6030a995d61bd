/*
 * Makes a uniquely named directory under the system's temporary path and deletes it on
 * destruction.
 */
#include "support/temporary_directory.h"

#include <stdlib.h>

#include <stdexcept>

namespace crunchlet::test_support {

TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "crunchlet-test-XXXXXX").string();
  // Replaces the X's in place, so the path is taken afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  // Keeps remove_all from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace crunchlet::test_support
