// Putting the command line's settings over the file's.
#include "host/settings/setting_choices.h"

namespace crunchlet {

Settings chosenOver(Settings settings, const SettingChoices& choices) {
  for (const auto& [setting, value] : choices.values) setting->place.put(settings, value);
  return settings;
}

}  // namespace crunchlet
