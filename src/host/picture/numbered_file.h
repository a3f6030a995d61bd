// The first free crunchlet-NNNN name in a folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace crunchlet {

// The first of crunchlet-0001<extension> .. crunchlet-9999<extension> in `folder` that does
// not exist yet, if any.
std::optional<std::filesystem::path> firstFreeNumberedFile(const std::filesystem::path& folder,
                                                           std::string_view extension);

}  // namespace crunchlet
