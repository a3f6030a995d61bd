// The settings given on the command line, over the file's.
#pragma once

#include <map>

#include "host/settings/setting_table.h"
#include "host/settings/settings.h"

namespace crunchlet {

// The settings given for one run, each beating the settings file's: a value for each setting
// given, by its row of the table.
struct SettingChoices {
  std::map<const Setting*, SettingValue> values;
};

// `settings` with every choice that was made in place of its own.
Settings chosenOver(Settings settings, const SettingChoices& choices);

}  // namespace crunchlet
