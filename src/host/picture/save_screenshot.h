#pragma once

#include <filesystem>
#include <string>

#include "host/picture/picture_exchange.h"

namespace crunchlet {

// Writes the picture as crunchlet-NNNN.png in `folder`, with the first number not yet taken,
// and returns the file's path; throws SnapshotError when it cannot be written.
std::filesystem::path saveScreenshot(const Picture& picture, const std::filesystem::path& folder);

}  // namespace crunchlet
