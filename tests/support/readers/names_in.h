// What a folder holds, by name.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace crunchlet::test_support {

// The names of everything in `folder`, hidden ones included.
std::set<std::string> namesIn(const std::filesystem::path& folder);

}  // namespace crunchlet::test_support
