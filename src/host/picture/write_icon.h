// The icon written as an RGBA PNG.
#pragma once

#include <string>

#include "host/picture/player_icon.h"

namespace crunchlet {

// A PNG of 8-bit red, green, blue and alpha; throws ScreenshotError when it cannot be written.
void writeIcon(const IconPicture& icon, const std::string& path);

}  // namespace crunchlet
