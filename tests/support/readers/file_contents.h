// The whole of a file the program or a test wrote, for a test to compare.
#pragma once

#include <filesystem>
#include <string>

namespace crunchlet::test_support {

// Every byte of the file at `path` as it stands; empty when there is none.
std::string contentsOf(const std::filesystem::path& path);

}  // namespace crunchlet::test_support
