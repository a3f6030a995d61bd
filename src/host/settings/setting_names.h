// The settings' names in the file and on the command line.
#pragma once

#include <string>

#include "host/settings/settings.h"
#include "state/fixes.h"

namespace crunchlet {

// The names in the settings file, the same as the command line's options.
namespace setting_name {
inline constexpr const char* kScaling = "scaling";
inline constexpr const char* kAspect = "aspect";
inline constexpr const char* kFullscreen = "fullscreen";
inline constexpr const char* kScale = "scale";
inline constexpr const char* kVolume = "volume";
inline constexpr const char* kMute = "mute";
inline constexpr const char* kPauseWhenInactive = "pause-when-inactive";
inline constexpr const char* kScreenshotFolder = "screenshot-folder";
// "fix-" and the fix's own name, yes or no.
inline std::string fixSetting(Fix fix) {
  return "fix-" + std::string(nameOf(fix));
}
}  // namespace setting_name

}  // namespace crunchlet
