// The settings file rewritten beside itself and renamed into place.
#include "host/settings/settings_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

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

// Writes the whole of `text` to the open file, then to the disk.
bool writeAll(int descriptor, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t now = write(descriptor, text.data() + written, text.size() - written);
    if (now < 0 && errno == EINTR) continue;
    if (now <= 0) return false;
    written += static_cast<std::size_t>(now);
  }
  return fsync(descriptor) == 0;
}

void replaceFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) fail(path, error.message());
  // Beside the file, so that the rename stays on the one file system.
  std::string temporary = path.string() + ".XXXXXX";
  int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) fail(path, std::strerror(errno));
  bool written = writeAll(descriptor, text);
  int writeError = errno;
  if (close(descriptor) != 0 && written) {
    written = false;
    writeError = errno;
  }
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    if (written) writeError = errno;
    unlink(temporary.c_str());
    fail(path, std::strerror(writeError));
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
