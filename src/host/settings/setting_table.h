// Every setting in one table: its name, kind, values, default and help. The settings file's
// reading and writing, the command line's options, --help, the manual's test and the page's
// stored settings all follow it, so that a new setting is a row here and the field of Settings
// it fills.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "host/settings/settings.h"
#include "host/video/scaling_mode.h"
#include "state/fixes.h"

namespace crunchlet {

// What a setting's value is.
enum class SettingKind {
  kChoice,       // one of its names
  kOnOff,        // yes or no
  kWholeNumber,  // from its least to its most
  kFolder,       // a folder's name
};

// The runs a setting does anything in; the command line refuses it in the others.
enum class SettingReach {
  kWindow,        // the window's alone
  kSound,         // the window's sound, and the sound file of a headless run
  kKeyboardGame,  // a game played from the keyboard: a replay takes its key script's fixes
};

// A setting's value: none (not set), on or off, a whole number, a choice's name or a folder.
using SettingValue =
    std::variant<std::monostate, bool, int, std::string_view, std::filesystem::path>;

// How a setting's value is put into Settings and read back from it.
struct SettingPlace {
  void (*put)(Settings& settings, const SettingValue& value);
  SettingValue (*of)(const Settings& settings);
};

// One setting: a row of the table.
struct Setting {
  std::string_view name;  // in the settings file, and after "--" on the command line
  SettingKind kind;
  SettingReach reach;
  std::span<const std::string_view> choices{};  // a choice's names, in the order help lists them
  int least = 0;                                // a whole number's range
  int most = 0;
  std::string_view byDefault{};  // as the settings file spells it; empty: not set
  std::string_view valueName{};  // what --help calls a choice's, a number's or a folder's value
  std::string_view offFlag{};    // an on-off option's opposite flag; empty: it takes yes or no
  bool keptByPage = false;       // the page keeps it in the browser
  std::string_view help{};       // what --help says of it, in lines, without their indent
  SettingPlace place;
};

// The names each kind of choice is given.
constexpr const auto& choicesOf(ScalingMode /*kind*/) {
  return kScalingModeNames;
}
constexpr const auto& choicesOf(Aspect /*kind*/) {
  return kAspectNames;
}

// A value put into a field of Settings of its type, and read back.
inline void take(bool& field, const SettingValue& value) {
  field = std::get<bool>(value);
}
inline void take(int& field, const SettingValue& value) {
  field = std::get<int>(value);
}
inline void take(std::filesystem::path& field, const SettingValue& value) {
  field = std::get<std::filesystem::path>(value);
}
template <typename Choice>
requires std::is_enum_v<Choice>
void take(Choice& field, const SettingValue& value) {
  field = valueNamed(choicesOf(field), std::get<std::string_view>(value)).value();
}
template <typename Value>
void take(std::optional<Value>& field, const SettingValue& value) {
  if (std::holds_alternative<std::monostate>(value)) {
    field.reset();
    return;
  }
  take(field.emplace(), value);
}
inline SettingValue valueOf(bool field) {
  return field;
}
inline SettingValue valueOf(int field) {
  return field;
}
inline SettingValue valueOf(const std::filesystem::path& field) {
  return field;
}
template <typename Choice>
requires std::is_enum_v<Choice> SettingValue valueOf(Choice field) {
  return nameIn(choicesOf(field), field);
}
template <typename Value>
SettingValue valueOf(const std::optional<Value>& field) {
  return field ? valueOf(*field) : SettingValue{};
}

// A setting kept in a field of Settings of its own.
template <auto Field>
constexpr SettingPlace fieldPlace() {
  return {[](Settings& settings, const SettingValue& value) { take(settings.*Field, value); },
          [](const Settings& settings) { return valueOf(settings.*Field); }};
}

// A setting that turns a fix on or off.
template <Fix kFix>
constexpr SettingPlace fixPlace() {
  return {[](Settings& settings, const SettingValue& value) {
            settings.fixes.set(kFix, std::get<bool>(value));
          },
          [](const Settings& settings) -> SettingValue { return settings.fixes.has(kFix); }};
}

// The names of a list of choices, as a row lists them.
template <const auto& kChoices>
inline constexpr auto kNamesOf = [] {
  std::array<std::string_view, std::tuple_size_v<std::remove_cvref_t<decltype(kChoices)>>> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kChoices[i].name;
  return names;
}();

// Every setting, in the order --help lists them and the command line takes them.
inline constexpr auto kSettingTable = std::to_array<Setting>({
    {.name = "scaling",
     .kind = SettingKind::kChoice,
     .reach = SettingReach::kWindow,
     .choices = kNamesOf<kScalingModeNames>,
     .byDefault = "sharp",
     .valueName = "MODE",
     .keptByPage = true,
     .help = "sharp (the default): even pixels, their edges smoothed;\n"
             "integer: whole multiples only, black border; nearest: fills\n"
             "the window, rows and columns unevenly sized",
     .place = fieldPlace<&Settings::scaling>()},
    {.name = "aspect",
     .kind = SettingKind::kChoice,
     .reach = SettingReach::kWindow,
     .choices = kNamesOf<kAspectNames>,
     .byDefault = "4:3",
     .valueName = "SHAPE",
     .help = "4:3 (the default), as on the monitor, or square pixels",
     .place = fieldPlace<&Settings::aspect>()},
    {.name = "fullscreen",
     .kind = SettingKind::kOnOff,
     .reach = SettingReach::kWindow,
     .byDefault = "no",
     .offFlag = "windowed",
     .help = "start in full screen; --windowed in a window",
     .place = fieldPlace<&Settings::fullscreen>()},
    {.name = "scale",
     .kind = SettingKind::kWholeNumber,
     .reach = SettingReach::kWindow,
     .least = 1,
     .most = kLargestWindowScale,
     .valueName = "N",
     .help = "the window N times 320 x 240, or 320 x 200 with square\n"
             "pixels (1 to 16, smaller where it would not fit the display;\n"
             "the default: the largest that fits comfortably)",
     .place = fieldPlace<&Settings::windowScale>()},
    {.name = "volume",
     .kind = SettingKind::kWholeNumber,
     .reach = SettingReach::kSound,
     .least = 0,
     .most = kLoudest,
     .byDefault = "100",
     .valueName = "N",
     .keptByPage = true,
     .help = "loudness from 0 to 100 (the default, the game's own)",
     .place = fieldPlace<&Settings::volume>()},
    {.name = "mute",
     .kind = SettingKind::kOnOff,
     .reach = SettingReach::kSound,
     .byDefault = "no",
     .offFlag = "no-mute",
     .keptByPage = true,
     .help = "start with the sound off; --no-mute with it on",
     .place = fieldPlace<&Settings::mute>()},
    {.name = "pause-when-inactive",
     .kind = SettingKind::kOnOff,
     .reach = SettingReach::kWindow,
     .byDefault = "yes",
     .keptByPage = true,
     .help = "pause when the window loses the keyboard or is minimised\n"
             "(yes by default)",
     .place = fieldPlace<&Settings::pauseWhenInactive>()},
    {.name = "run-ahead",
     .kind = SettingKind::kWholeNumber,
     .reach = SettingReach::kWindow,
     .least = 0,
     .most = kMostRunAheadFrames,
     .byDefault = "0",
     .valueName = "N",
     .keptByPage = true,
     .help = "show each picture N game frames (0 to 2; 0 by default)\n"
             "before the game comes to it, as it would draw it if no key\n"
             "came, so that a key is answered N frames sooner; the sound\n"
             "and a recording are the game's as it really stands",
     .place = fieldPlace<&Settings::runAhead>()},
    {.name = "screenshot-folder",
     .kind = SettingKind::kFolder,
     .reach = SettingReach::kWindow,
     .valueName = "FOLDER",
     .help = "where F12 and Ctrl+F12 save (the default: a crunchlet folder\n"
             "in your pictures folder)",
     .place = fieldPlace<&Settings::screenshotFolder>()},
    {.name = "fix-ghost-trails",
     .kind = SettingKind::kOnOff,
     .reach = SettingReach::kKeyboardGame,
     .byDefault = "no",
     .keptByPage = true,
     .help = "draw the player without cutting into a ghost beside it, so\n"
             "the ghosts leave no stray bars behind (no by default, the game\n"
             "as it always played; a recording keeps the choice, and a\n"
             "replay takes it from its script)",
     .place = fixPlace<Fix::kGhostTrails>()},
});

// The setting of that name; looked up for a constant, a name no row has does not compile.
constexpr const Setting& settingNamed(std::string_view name) {
  for (const Setting& setting : kSettingTable) {
    if (setting.name == name) return setting;
  }
  throw std::invalid_argument("no setting is named " + std::string(name));
}

// The values a setting takes, as a message words them: "a whole number from 1 to 16",
// "sharp, integer or nearest", "yes or no", "a folder name".
std::string valuesTaken(const Setting& setting);

// The value `text` gives the setting as the settings file spells it (yes, on, true or 1 for
// on), or none when the setting does not take it. A folder is taken as it is written.
std::optional<SettingValue> valueOfText(const Setting& setting, std::string_view text);

// The value as the settings file spells it: yes or no, a number, a name, a folder.
std::string textOf(const SettingValue& value);

}  // namespace crunchlet
