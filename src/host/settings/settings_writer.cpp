// The settings file rewritten beside itself and renamed into place.
#include "host/settings/settings_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include "host/files/file_beside.h"
#include "host/files/file_error.h"
#include "host/settings/ini_entries.h"
#include "host/settings/setting_names.h"

namespace crunchlet {

namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& why) {
  throw SettingsError("cannot write " + path.string() + ": " + why);
}

std::string currentText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  if (file) text << file.rdbuf();
  return text.str();
}

// The text with each remembered name set on the line that set it before (its other lines
// setting it dropped), or on a line of its own at the end.
std::string withValues(const std::string& text, const std::map<std::string, std::string>& values) {
  std::map<int, std::string> replaced;
  std::set<std::string> placed;
  for (const IniEntry& entry : iniEntriesOf(text).entries) {
    auto value = values.find(entry.name);
    if (!entry.section.empty() || value == values.end()) continue;
    replaced[entry.line] =
        placed.insert(entry.name).second ? entry.name + " = " + value->second : std::string();
  }
  std::string result;
  const std::vector<std::string> lines = linesOf(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto line = replaced.find(static_cast<int>(i + 1));
    if (line == replaced.end()) {
      result += lines[i] + '\n';
    } else if (!line->second.empty()) {
      result += line->second + '\n';
    }
  }
  for (const auto& [name, value] : values) {
    if (!placed.contains(name)) result += name + " = " + value + '\n';
  }
  return result;
}

void replaceFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) fail(path, error.message());
  try {
    FileBeside file(path);
    if (std::fwrite(text.data(), 1, text.size(), file.stream()) != text.size()) {
      fail(path, std::strerror(errno));
    }
    file.replace();
  } catch (const FileError& failure) {
    fail(path, failure.what());
  }
}

}  // namespace

void rememberSettings(const std::filesystem::path& path, const RememberedWindow& remembered) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) fail(path, "it is a folder");
  replaceFile(path, withValues(currentText(path),
                               {{setting_name::kFullscreen, remembered.fullscreen ? "yes" : "no"},
                                {setting_name::kScale, std::to_string(remembered.windowScale)}}));
}

}  // namespace crunchlet
