// The settings as they come: the table's defaults.
#include "host/settings/settings.h"

#include "host/settings/setting_table.h"

namespace crunchlet {

Settings::Settings() {
  for (const Setting& setting : kSettingTable) {
    if (!setting.byDefault.empty()) {
      setting.place.put(*this, valueOfText(setting, setting.byDefault).value());
    }
  }
}

}  // namespace crunchlet
