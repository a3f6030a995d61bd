// How the settings' values are worded and spelled, by their kind.
#include "host/settings/setting_table.h"

#include <algorithm>

#include "host/text/integer_field.h"

namespace crunchlet {

namespace {

// The names as a message lists them: "a, b or c".
std::string namesListed(std::span<const std::string_view> names) {
  std::string listed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last name is joined with " or " and those between with a comma: two names give "a or b",
    // and a single name stands alone.
    if (i > 0) listed += i + 1 == names.size() ? " or " : ", ";
    listed += names[i];
  }
  return listed;
}

// The match is exact, capitals included, so "Yes" gives none. None means the word was not
// understood, which is not the same as off.
std::optional<bool> yesOrNo(std::string_view text) {
  for (const char* yes : {"yes", "true", "on", "1"}) {
    if (text == yes) return true;
  }
  for (const char* no : {"no", "false", "off", "0"}) {
    if (text == no) return false;
  }
  return std::nullopt;
}

}  // namespace

std::string valuesTaken(const Setting& setting) {
  switch (setting.kind) {
    case SettingKind::kChoice:
      return namesListed(setting.choices);
    case SettingKind::kOnOff:
      return "yes or no";
    case SettingKind::kWholeNumber:
      return "a whole number from " + std::to_string(setting.least) + " to " +
             std::to_string(setting.most);
    case SettingKind::kFolder:
      return "a folder name";
  }
  return "";
}

std::optional<SettingValue> valueOfText(const Setting& setting, std::string_view text) {
  switch (setting.kind) {
    case SettingKind::kChoice: {
      const auto name = std::find(setting.choices.begin(), setting.choices.end(), text);
      if (name == setting.choices.end()) return std::nullopt;
      // The value is a view of the table's own name, not of `text`, so it stays good after the
      // caller's text is gone.
      return *name;
    }
    case SettingKind::kOnOff:
      // The test is whether a word was recognised, not whether it means on: "no" passes it and
      // gives false.
      if (const std::optional<bool> on = yesOrNo(text)) return *on;
      return std::nullopt;
    case SettingKind::kWholeNumber: {
      const std::optional<long> number = integerField(text);
      // Both ends of the range count: with 1 to 16, 16 is taken and 17 is not. Checking before the
      // cast keeps a long too big for an int from being narrowed.
      if (!number || *number < setting.least || *number > setting.most) return std::nullopt;
      return static_cast<int>(*number);
    }
    case SettingKind::kFolder:
      if (text.empty()) return std::nullopt;
      return std::filesystem::path(text);
  }
  return std::nullopt;
}

std::string textOf(const SettingValue& value) {
  struct Spelling {
    std::string operator()(std::monostate /*none*/) const { return ""; }
    // Without this overload a bool would convert to int and be spelled 1 or 0.
    std::string operator()(bool on) const { return on ? "yes" : "no"; }
    std::string operator()(int number) const { return std::to_string(number); }
    std::string operator()(std::string_view name) const { return std::string(name); }
    std::string operator()(const std::filesystem::path& folder) const { return folder.string(); }
  };
  return std::visit(Spelling{}, value);
}

}  // namespace crunchlet
