// The screen and its palette written as an indexed PNG.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "machine/screen.h"

namespace crunchlet {

// The file could not be written; the message names the file and the reason.
class ScreenshotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// 320 x 200, indexed, depth 8, a PLTE of 256 entries with each 6-bit component v shown as
// floor(255 * v / 63).
void writeScreenshot(const Pixels& pixels, const Palette& palette, const std::string& path);

// The same for a name from a key script, which may come from someone else: `path` is relative
// and reached below the current folder through no link (each folder opened as it is passed),
// and replaces only a PNG picture (an earlier shot). Returns the bytes written.
std::uintmax_t writeScriptShot(const Pixels& pixels, const Palette& palette,
                               const std::string& path);

}  // namespace crunchlet
