// The table of settings: its defaults, values and help agree with themselves and with the
// manual.
#include "host/settings/setting_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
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

// The manual's lines, with its escaped hyphens plain.
std::vector<std::string> manualLines() {
  std::ifstream manual(CRUNCHLET_DOCS "/crunchlet.6");
  std::vector<std::string> lines;
  for (std::string line; std::getline(manual, line);) {
    for (std::size_t at = 0; (at = line.find("\\-", at)) != std::string::npos;) line.erase(at, 1);
    lines.push_back(line);
  }
  return lines;
}

// The lines of the manual's section `heading` (".SH OPTIONS"), up to the next.
std::vector<std::string> sectionOf(const std::vector<std::string>& lines,
                                   const std::string& heading) {
  std::vector<std::string> section;
  bool inSection = false;
  for (const std::string& line : lines) {
    if (line.starts_with(".SH")) inSection = line == heading;
    if (inSection) section.push_back(line);
  }
  return section;
}

// The manual gives every setting an entry of its own among the options, in the table's order
// and in the table's words, and names each in the settings file's paragraph.
TEST(SettingTableTest, TheManualDescribesEverySettingOfTheTable) {
  const std::vector<std::string> lines = manualLines();
  ASSERT_FALSE(lines.empty()) << CRUNCHLET_DOCS "/crunchlet.6";
  std::vector<std::string> expected;
  for (const Setting& setting : kSettingTable) {
    const std::string option = "--" + std::string(setting.name);
    if (!setting.offFlag.empty()) {
      expected.push_back(".BR " + option + " \", \" --" + std::string(setting.offFlag));
    } else {
      const std::string_view value =
          setting.kind == SettingKind::kOnOff ? "yes|no" : setting.valueName;
      expected.push_back(".BI " + option + " \" " + std::string(value) + "\"");
    }
  }
  // Each entry is the tag line after a .TP.
  std::vector<std::string> listed;
  bool tagNext = false;
  for (const std::string& line : sectionOf(lines, ".SH OPTIONS")) {
    if (tagNext && std::find(expected.begin(), expected.end(), line) != expected.end()) {
      listed.push_back(line);
    }
    tagNext = line == ".TP";
  }
  EXPECT_EQ(listed, expected);

  std::string files;
  for (const std::string& line : sectionOf(lines, ".SH FILES")) files += line + " ";
  const std::string before = "lines for ";
  const std::size_t start = files.find(before) + before.size();
  const std::size_t end = files.find(", the names in any case", start);
  ASSERT_NE(end, std::string::npos) << files;
  std::vector<std::string> named;
  std::string list = files.substr(start, end - start);
  for (std::size_t at = 0; (at = list.find(" and ")) != std::string::npos;)
    list.replace(at, 5, ", ");
  for (std::size_t from = 0, comma = 0; from <= list.size(); from = comma + 2) {
    comma = std::min(list.find(", ", from), list.size());
    named.push_back(list.substr(from, comma - from));
  }
  std::vector<std::string> names;
  names.reserve(kSettingTable.size());
  for (const Setting& setting : kSettingTable) names.emplace_back(setting.name);
  EXPECT_EQ(named, names);
}

}  // namespace
}  // namespace crunchlet
