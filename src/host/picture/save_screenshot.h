// The window's screenshot key: a picture saved under the next free numbered name.
#pragma once

#include <filesystem>
#include <string>

#include "host/hand_over/picture_exchange.h"

namespace crunchlet {

// Writes the picture as crunchlet-NNNN.png in `folder`, with the first number whose name is
// free (taken by exclusive creation, so two games never share one), and returns the file's
// path; throws ScreenshotError when it cannot be written.
std::filesystem::path saveScreenshot(const Picture& picture, const std::filesystem::path& folder);

}  // namespace crunchlet
