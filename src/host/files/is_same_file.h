// Whether two names are one file.
#pragma once

#include <filesystem>

namespace crunchlet {

// The two names reach one file: both exist and are one (the same name, a hard or symbolic
// link, a path through another folder), or they would be the same name once made.
bool isSameFile(const std::filesystem::path& one, const std::filesystem::path& other);

}  // namespace crunchlet
