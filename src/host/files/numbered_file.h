// The first free crunchlet-NNNN name in a folder, taken: the window's pictures, animations
// and saved games.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace crunchlet {

// Takes the first of crunchlet-0001<extension> .. crunchlet-9999<extension> in `folder` that
// is free, by creating it empty with exclusive creation: two games saving in one folder never
// get the same name, and a link at a name is a taken name, never followed. Nothing when all
// are taken; FileError when a name cannot be made for another reason.
std::optional<std::filesystem::path> takeFreeNumberedFile(const std::filesystem::path& folder,
                                                          std::string_view extension);

}  // namespace crunchlet
