// The table of settings: its defaults, values and help agree with themselves.
#include "host/settings/setting_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crunchlet {
namespace {

// A few values of each kind, every choice among them.
std::vector<SettingValue> valuesOf(const Setting& setting) {
  switch (setting.kind) {
    case SettingKind::kChoice:
      return {setting.choices.begin(), setting.choices.end()};
    case SettingKind::kOnOff:
      return {true, false};
    case SettingKind::kWholeNumber:
      return {setting.least, setting.most};
    case SettingKind::kFolder:
      return {std::filesystem::path("/srv/shots")};
  }
  return {};
}

TEST(SettingTableTest, EveryDefaultIsTakenAndIsWhatTheSettingsComeWith) {
  const Settings asTheyCome;
  for (const Setting& setting : kSettingTable) {
    const SettingValue byDefault = setting.place.of(asTheyCome);
    if (setting.byDefault.empty()) {
      EXPECT_TRUE(std::holds_alternative<std::monostate>(byDefault)) << setting.name;
    } else {
      EXPECT_EQ(valueOfText(setting, setting.byDefault), byDefault) << setting.name;
    }
  }
}

// Each value goes into its own place and no other, comes back as it went, and is read back
// from the text the settings file is written with.
TEST(SettingTableTest, EachValueKeepsToItsPlaceAndReadsBackFromItsText) {
  for (const Setting& setting : kSettingTable) {
    for (const SettingValue& value : valuesOf(setting)) {
      Settings settings;
      setting.place.put(settings, value);
      EXPECT_EQ(setting.place.of(settings), value) << setting.name << " " << textOf(value);
      EXPECT_EQ(valueOfText(setting, textOf(value)), value) << setting.name << " " << textOf(value);
      for (const Setting& other : kSettingTable) {
        if (&other == &setting) continue;
        EXPECT_EQ(other.place.of(settings), other.place.of(Settings{}))
            << setting.name << " " << textOf(value) << " changed " << other.name;
      }
    }
  }
}

TEST(SettingTableTest, EveryFixHasASettingForAGamePlayedFromTheKeyboard) {
  for (const Fix fix : kAllFixes) {
    const Setting& setting = settingNamed("fix-" + std::string(nameOf(fix)));
    EXPECT_EQ(setting.kind, SettingKind::kOnOff);
    EXPECT_EQ(setting.reach, SettingReach::kKeyboardGame);
    Settings settings;
    setting.place.put(settings, true);
    Fixes only;
    only.add(fix);
    EXPECT_EQ(settings.fixes, only) << nameOf(fix);
  }
}

// The help's words for a setting say what the table says of it.
TEST(SettingTableTest, TheHelpOfEachSettingNamesItsRangeItsDefaultAndItsOppositeFlag) {
  for (const Setting& setting : kSettingTable) {
    const std::string help(setting.help);
    const auto says = [&help](const std::string& words) {
      return help.find(words) != std::string::npos;
    };
    switch (setting.kind) {
      case SettingKind::kChoice:
        EXPECT_TRUE(says(std::string(setting.byDefault) + " (the default")) << setting.name;
        for (const std::string_view choice : setting.choices) {
          EXPECT_TRUE(says(std::string(choice))) << setting.name << " " << choice;
        }
        break;
      case SettingKind::kOnOff:
        if (setting.offFlag.empty()) {
          EXPECT_TRUE(says("(" + std::string(setting.byDefault) + " by default")) << setting.name;
        } else {
          EXPECT_TRUE(says("; --" + std::string(setting.offFlag) + " ")) << setting.name;
        }
        break;
      case SettingKind::kWholeNumber:
        EXPECT_TRUE(says(std::to_string(setting.least) + " to " + std::to_string(setting.most)))
            << setting.name;
        break;
      case SettingKind::kFolder:
        EXPECT_TRUE(says("(the default: ")) << setting.name;
        break;
    }
  }
}

}  // namespace
}  // namespace crunchlet
