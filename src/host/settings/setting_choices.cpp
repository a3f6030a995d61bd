// Putting the command line's settings over the file's.
#include "host/settings/setting_choices.h"

namespace crunchlet {

namespace {

template <typename Value>
void choose(Value& setting, const std::optional<Value>& choice) {
  if (choice) setting = *choice;
}

}  // namespace

Settings chosenOver(Settings settings, const SettingChoices& choices) {
  choose(settings.scaling, choices.scaling);
  choose(settings.aspect, choices.aspect);
  choose(settings.fullscreen, choices.fullscreen);
  if (choices.windowScale) settings.windowScale = choices.windowScale;
  choose(settings.volume, choices.volume);
  choose(settings.mute, choices.mute);
  choose(settings.pauseWhenInactive, choices.pauseWhenInactive);
  choose(settings.runAhead, choices.runAhead);
  if (choices.screenshotFolder) settings.screenshotFolder = choices.screenshotFolder;
  for (const auto& [fix, on] : choices.fixes) settings.fixes.set(fix, on);
  return settings;
}

}  // namespace crunchlet
