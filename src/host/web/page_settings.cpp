// The page's settings checked as the settings file's are.
#include "host/web/page_settings.h"

#include <variant>

#include "host/settings/setting_table.h"
#include "host/settings/settings_reader.h"
#include "host/web/json_text.h"

namespace crunchlet {

namespace {

// The value as JSON gives it: on or off as true or false, a number as a number, else a text.
void addValue(JsonObject& json, std::string_view name, const SettingValue& value) {
  if (const bool* on = std::get_if<bool>(&value)) {
    json.add(name, *on);
  } else if (const int* number = std::get_if<int>(&value)) {
    json.add(name, *number);
  } else {
    json.add(name, std::string_view(textOf(value)));
  }
}

}  // namespace

std::string pageSettingsJson(const std::string& lines) {
  const SettingsRead read = readSettingsText(lines, "stored settings");
  JsonObject json;
  for (const Setting& setting : kSettingTable) {
    if (setting.keptByPage) addValue(json, setting.name, setting.place.of(read.settings));
  }
  json.add("warnings", read.warnings);
  return json.text();
}

}  // namespace crunchlet
