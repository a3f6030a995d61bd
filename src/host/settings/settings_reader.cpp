// The settings file's names and values read and checked, with warnings by line.
#include "host/settings/settings_reader.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <system_error>

#include "host/settings/ini_entries.h"
#include "host/settings/setting_names.h"
#include "host/text/integer_field.h"
#include "host/video/scaling_mode.h"

namespace crunchlet {

namespace {

// What is wrong with a value, or nothing when it was taken.
using ValueReader = std::function<std::optional<std::string>(Settings&, const std::string&)>;

// The match is exact and case-sensitive: "Yes" or an empty value gives nothing, which callers must
// tell apart from a false that was read.
std::optional<bool> yesOrNo(const std::string& value) {
  for (const char* yes : {"yes", "true", "on", "1"}) {
    if (value == yes) return true;
  }
  for (const char* no : {"no", "false", "off", "0"}) {
    if (value == no) return false;
  }
  return std::nullopt;
}

// The returned reader keeps its own copy of `take`, since it outlives this call. `take` runs once
// the value is understood, so a bad one leaves the settings as they were.
ValueReader yesOrNoInto(std::function<void(Settings&, bool)> take) {
  return [take](Settings& settings, const std::string& value) -> std::optional<std::string> {
    std::optional<bool> on = yesOrNo(value);
    if (!on) return "must be yes or no";
    take(settings, *on);
    return std::nullopt;
  };
}

// The pointer to member picks the field when the table is built, so one reader serves every plain
// bool of Settings.
ValueReader flag(bool Settings::*field) {
  return yesOrNoInto([field](Settings& settings, bool on) { settings.*field = on; });
}

ValueReader fixFlag(Fix fix) {
  return yesOrNoInto([fix](Settings& settings, bool on) { settings.fixes.set(fix, on); });
}

std::optional<std::string> readScaling(Settings& settings, const std::string& value) {
  std::optional<ScalingMode> mode = scalingModeNamed(value);
  if (!mode) return "must be " + namesListed(kScalingModeNames);
  settings.scaling = *mode;
  return std::nullopt;
}

std::optional<std::string> readAspect(Settings& settings, const std::string& value) {
  std::optional<Aspect> aspect = aspectNamed(value);
  if (!aspect) return "must be " + namesListed(kAspectNames);
  settings.aspect = *aspect;
  return std::nullopt;
}

std::optional<std::string> readScale(Settings& settings, const std::string& value) {
  std::optional<long> scale = integerField(value);
  // The range is checked while the number is still a long, so the cast below cannot cut it: 1 and
  // 16 are taken, 0 and 17 refused.
  if (!scale || *scale < 1 || *scale > kLargestWindowScale) {
    return "must be a whole number from 1 to " + std::to_string(kLargestWindowScale);
  }
  settings.windowScale = static_cast<int>(*scale);
  return std::nullopt;
}

std::optional<std::string> readVolume(Settings& settings, const std::string& value) {
  std::optional<long> volume = integerField(value);
  if (!volume || *volume < 0 || *volume > kLoudest) return "must be a whole number from 0 to 100";
  settings.volume = static_cast<int>(*volume);
  return std::nullopt;
}

std::optional<std::string> readFolder(Settings& settings, const std::string& value) {
  // A line such as `screenshot-folder =` arrives here with an empty value; refusing it keeps the
  // folder unset, or as an earlier line set it.
  if (value.empty()) return "must name a folder";
  settings.screenshotFolder = std::filesystem::path(value);
  return std::nullopt;
}

std::map<std::string, ValueReader> makeValueReaders() {
  std::map<std::string, ValueReader> readers{
      {setting_name::kScaling, readScaling},
      {setting_name::kAspect, readAspect},
      {setting_name::kFullscreen, flag(&Settings::fullscreen)},
      {setting_name::kScale, readScale},
      {setting_name::kVolume, readVolume},
      {setting_name::kMute, flag(&Settings::mute)},
      {setting_name::kPauseWhenInactive, flag(&Settings::pauseWhenInactive)},
      {setting_name::kScreenshotFolder, readFolder},
  };
  // Each fix gets a reader under its own "fix-" name, so a fix added to kAllFixes can be set from
  // the file without a change here.
  for (const Fix fix : kAllFixes) readers.emplace(setting_name::fixSetting(fix), fixFlag(fix));
  return readers;
}

// Built at the first call and shared from then on. It is returned by reference because the lookup
// compares find() with end() from a second call, and both must belong to the same map.
const std::map<std::string, ValueReader>& valueReaders() {
  static const std::map<std::string, ValueReader> readers = makeValueReaders();
  return readers;
}

}  // namespace

// Entries are applied in file order over the defaults, so of two good lines for one name the later
// wins. A bad line changes nothing: `volume = 30` followed by `volume = 300` leaves 30 and warns
// about the second.
SettingsRead readSettingsText(const std::string& text, const std::string& fileName) {
  SettingsRead read;
  IniEntries ini = iniEntriesOf(text);
  // Keyed by line number so that unreadable lines and refused values, found in separate passes,
  // come out as warnings in the file's order.
  std::map<int, std::string> problems;
  for (int line : ini.unreadableLines) problems[line] = "cannot be read as name = value";
  for (const IniEntry& entry : ini.entries) {
    const auto reader = valueReaders().find(entry.name);
    if (!entry.section.empty() || reader == valueReaders().end()) {
      problems[entry.line] = "'" + entry.name + "' is not a setting";
    } else if (std::optional<std::string> problem = reader->second(read.settings, entry.value)) {
      problems[entry.line] = "'" + entry.name + "' " + *problem;
    }
  }
  for (const auto& [line, problem] : problems) {
    read.warnings.push_back(fileName + ":" + std::to_string(line) + ": " + problem +
                            "; the line is passed over");
  }
  return read;
}

SettingsRead readSettings(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return {};
  std::ifstream file(path);
  // A folder is tested for by itself, since on some platforms opening one as a stream succeeds and
  // only reading it fails.
  if (std::filesystem::is_directory(path, error) || !file) {
    return {{}, {path.string() + ": cannot be read; the settings are the defaults"}};
  }
  std::stringstream text;
  // An empty file puts the fail state on `text`, but its string is still empty, which reads as the
  // defaults with no warnings.
  text << file.rdbuf();
  return readSettingsText(text.str(), path.string());
}

}  // namespace crunchlet
