// The settings file's names and values read and checked, with warnings by line.
#include "host/settings/settings_reader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <system_error>

#include "host/files/read_plain_file.h"
#include "host/settings/ini_entries.h"
#include "host/settings/setting_table.h"
#include "host/text/utf8_text.h"

namespace crunchlet {

namespace {

// Where a folder setting's value is taken from.
struct FolderBase {
  std::optional<std::filesystem::path> home;
  std::filesystem::path settingsFolder;
};

// The section the game's settings may stand in, besides the lines before any section.
constexpr std::string_view kOwnSection = "crunchlet";

// As a shell would take ~/ and $HOME at the start, and nothing else: no other variable, no
// ~user. A relative folder is the settings file's neighbour, never wherever the game was
// started from.
std::optional<std::string> readFolder(const Setting& setting, Settings& settings,
                                      const std::string& value, const FolderBase& base) {
  if (value.empty()) return "must name a folder";
  std::string_view rest = value;
  std::optional<std::filesystem::path> start;
  for (std::string_view home : {"~", "$HOME"}) {
    if (rest == home || rest.starts_with(std::string(home) + "/")) {
      if (!base.home) return "starts with " + std::string(home) + " but HOME is not set";
      start = *base.home;
      rest.remove_prefix(std::min(rest.size(), home.size() + 1));
      break;
    }
  }
  if (!start && rest.starts_with('~')) return "may start with ~/ but not with ~NAME";
  if (!start && rest.starts_with('$')) return "may start with $HOME/ but with no other variable";
  std::filesystem::path folder = std::filesystem::path(rest);
  if (start) {
    folder = rest.empty() ? *start : *start / folder;
  } else if (folder.is_relative()) {
    folder = base.settingsFolder / folder;
  }
  setting.place.put(settings, folder.lexically_normal());
  return std::nullopt;
}

// What is wrong with a setting's value, or nothing when it was taken.
std::optional<std::string> readValue(const Setting& setting, Settings& settings,
                                     const std::string& value, const FolderBase& base) {
  if (setting.kind == SettingKind::kFolder) return readFolder(setting, settings, value, base);
  const std::optional<SettingValue> taken = valueOfText(setting, value);
  if (!taken) return "must be " + valuesTaken(setting);
  setting.place.put(settings, *taken);
  return std::nullopt;
}

// The setting a name in the file names, in any case.
const Setting* settingCalled(const std::string& name) {
  const std::string spelled = lowerCase(name);
  for (const Setting& setting : kSettingTable) {
    if (setting.name == spelled) return &setting;
  }
  return nullptr;
}

}  // namespace

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool isOwnSection(const std::string& section) {
  return section.empty() || lowerCase(section) == kOwnSection;
}

SettingsRead readSettingsText(const std::string& text, const std::filesystem::path& file,
                              const std::optional<std::filesystem::path>& home) {
  SettingsRead read;
  const FolderBase base{home, std::filesystem::absolute(file).parent_path()};
  IniEntries ini = iniEntriesOf(text);
  std::map<int, std::string> problems;
  for (int line : ini.unreadableLines) {
    problems[line] = "cannot be read as name = value; the line is passed over";
  }
  for (const IniSection& section : ini.sections) {
    if (isOwnSection(section.name)) continue;
    problems[section.line] = "[" + section.name + "] is not the game's section [" +
                             std::string(kOwnSection) + "]; the lines in it are passed over";
  }
  for (const IniEntry& entry : ini.entries) {
    if (!isOwnSection(entry.section)) continue;
    const Setting* setting = settingCalled(entry.name);
    const std::optional<std::string> problem =
        setting == nullptr ? "is not a setting"
                           : readValue(*setting, read.settings, entry.value, base);
    if (problem) {
      problems[entry.line] = "'" + entry.name + "' " + *problem + "; the line is passed over";
    }
  }
  for (const auto& [line, problem] : problems) {
    read.warnings.push_back(file.string() + ":" + std::to_string(line) + ": " + problem);
  }
  return read;
}

namespace {

// A file in a code page such as Latin-1 (an accent in a comment) still spells the game's names
// and values in ASCII: they are the player's and count, but no UTF-8 line is ever added to it.
SettingsRead readCodePageText(const std::string& text, const std::filesystem::path& path,
                              const std::optional<std::filesystem::path>& home) {
  SettingsRead read = readSettingsText(text, path, home);
  read.readable = false;
  read.warnings.push_back(path.string() + ": " + kNotUtf8 +
                          "; its settings count, and the file is left as it is");
  return read;
}

}  // namespace

SettingsRead readSettings(const std::filesystem::path& path,
                          const std::optional<std::filesystem::path>& home) {
  std::error_code error;
  const std::filesystem::file_status link = std::filesystem::symlink_status(path, error);
  if (link.type() == std::filesystem::file_type::not_found) return {};
  std::string reason;
  if (std::filesystem::is_symlink(link) && !std::filesystem::exists(path, error)) {
    reason = "it is a link to nothing";
  } else {
    try {
      const std::string text = readPlainFile(path, kMostSettingsBytes);
      if (isUtf8Text(text)) return readSettingsText(text, path, home);
      if (text.find('\0') == std::string::npos) return readCodePageText(text, path, home);
      reason = kNotUtf8;
    } catch (const FileError& failure) {
      reason = failure.what();
    }
  }
  SettingsRead unread;
  unread.readable = false;
  unread.warnings.push_back(path.string() + ": cannot be read (" + reason +
                            "); the settings are the defaults and the file is left as it is");
  return unread;
}

}  // namespace crunchlet
