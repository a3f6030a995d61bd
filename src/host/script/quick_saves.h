// The window's quick saves: games saved as key scripts under numbered names in a folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace crunchlet {

// Writes `text` as crunchlet-NNNN.keys in `folder`, with the first number whose name is free
// (taken by exclusive creation, so that no file is ever written over), written beside the name
// and renamed into place; returns its path. FileError when it cannot be written.
std::filesystem::path writeQuickSave(const std::filesystem::path& folder, const std::string& text);

// The save in `folder` written last: the plain file crunchlet-NNNN.keys with the latest time of
// writing (the highest number of those written at one time); none when there is none.
std::optional<std::filesystem::path> newestQuickSave(const std::filesystem::path& folder);

}  // namespace crunchlet
