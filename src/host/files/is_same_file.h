// Whether two names are one file.
#pragma once

#include <filesystem>

namespace crunchlet {

// Both names exist and are one file (the same name, a link, a path through another folder).
bool isSameFile(const std::filesystem::path& one, const std::filesystem::path& other);

}  // namespace crunchlet
