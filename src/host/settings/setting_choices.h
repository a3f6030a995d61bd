// The settings given on the command line, over the file's.
#pragma once

#include <filesystem>
#include <map>
#include <optional>

#include "host/settings/settings.h"

namespace crunchlet {

// The settings given for one run, each beating the settings file's.
struct SettingChoices {
  std::optional<ScalingMode> scaling;
  std::optional<Aspect> aspect;
  std::optional<bool> fullscreen;
  std::optional<int> windowScale;
  std::optional<int> volume;
  std::optional<bool> mute;
  std::optional<bool> pauseWhenInactive;
  std::optional<int> runAhead;
  std::optional<std::filesystem::path> screenshotFolder;
  std::map<Fix, bool> fixes;  // each fix turned on or off
};

// `settings` with every choice that was made in place of its own.
Settings chosenOver(Settings settings, const SettingChoices& choices);

}  // namespace crunchlet
