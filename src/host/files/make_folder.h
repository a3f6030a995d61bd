// Making a folder, with a reason in the program's own words when it cannot be made.
#pragma once

#include <filesystem>

namespace crunchlet {

// Makes `folder` and every missing folder above it; FileError "cannot make the folder F: WHY"
// when one cannot be made (a file in the way, no permission, a full disk).
void makeFolder(const std::filesystem::path& folder);

}  // namespace crunchlet
