// The page's settings checked as the settings file's are.
#include "host/web/page_settings.h"

#include "host/settings/setting_names.h"
#include "host/settings/settings_reader.h"
#include "host/web/json_text.h"

namespace crunchlet {

std::string pageSettingsJson(const std::string& lines) {
  const SettingsRead read = readSettingsText(lines, "stored settings");
  const Settings& settings = read.settings;
  JsonObject json;
  json.add(setting_name::kScaling, nameOf(settings.scaling))
      .add(setting_name::kVolume, static_cast<double>(settings.volume))
      .add(setting_name::kMute, settings.mute)
      .add(setting_name::kPauseWhenInactive, settings.pauseWhenInactive);
  for (const Fix fix : kAllFixes) json.add(setting_name::fixSetting(fix), settings.fixes.has(fix));
  json.add("warnings", read.warnings);
  return json.text();
}

}  // namespace crunchlet
