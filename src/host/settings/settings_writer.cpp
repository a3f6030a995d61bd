// The settings file rewritten beside itself and renamed into place.
#include "host/settings/settings_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "host/files/file_beside.h"
#include "host/files/file_error.h"
#include "host/files/file_lock.h"
#include "host/files/read_plain_file.h"
#include "host/settings/ini_entries.h"
#include "host/settings/setting_table.h"
#include "host/settings/settings_reader.h"
#include "host/text/byte_order_mark.h"
#include "host/text/lines_with_ends.h"
#include "host/text/utf8_text.h"

namespace crunchlet {

namespace {

// The settings the window remembers.
constexpr const Setting& kFullscreen = settingNamed("fullscreen");
constexpr const Setting& kScale = settingNamed("scale");

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& why) {
  throw SettingsError("cannot write " + path.string() + ": " + why);
}

// The line with its value put in place of the old, its name, spacing, comment and end kept.
std::string withValue(const LineWithEnd& line, const std::string& value) {
  const std::string_view text = line.text;
  const std::size_t separator = text.find_first_of("=:");
  std::size_t comment = text.size();
  for (std::size_t at = text.find(';', separator); at != std::string_view::npos;
       at = text.find(';', at + 1)) {
    if (text[at - 1] == ' ' || text[at - 1] == '\t') {
      comment = text.find_last_not_of(" \t", at - 1) + 1;
      break;
    }
  }
  return std::string(text.substr(0, separator + 1)) + " " + value +
         std::string(text.substr(comment)) + std::string(line.end);
}

// The file's text with each remembered name set on the line that set it before (its other
// lines setting it dropped), or on a line of its own where the game reads it: before the first
// section that is not the game's, else at the end; a byte order mark stays first.
std::string withValues(const std::string& file, const std::map<std::string, std::string>& values) {
  const std::size_t mark = file.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  const std::string text = file.substr(mark);
  const IniEntries ini = iniEntriesOf(text);
  const std::string end(usualLineEnd(text));
  const std::vector<LineWithEnd> lines = linesWithEnds(text);
  std::map<int, std::string> replaced;
  std::set<std::string> placed;
  for (const IniEntry& entry : ini.entries) {
    const auto value = values.find(lowerCase(entry.name));
    if (!isOwnSection(entry.section) || value == values.end()) continue;
    const auto line = static_cast<std::size_t>(entry.line - 1);
    replaced[entry.line] =
        placed.insert(value->first).second ? withValue(lines[line], value->second) : std::string();
  }
  std::size_t insertAt = lines.size();
  for (const IniSection& section : ini.sections) {
    if (!isOwnSection(section.name)) {
      insertAt = static_cast<std::size_t>(section.line - 1);
      break;
    }
  }
  std::string added;
  for (const auto& [name, value] : values) {
    if (!placed.contains(name)) added += name + " = " + value + end;
  }
  std::string result = file.substr(0, mark);
  for (std::size_t i = 0; i <= lines.size(); ++i) {
    if (i == insertAt) {
      if (!added.empty() && i > 0 && lines[i - 1].end.empty()) result += end;
      result += added;
    }
    if (i == lines.size()) break;
    const auto line = replaced.find(static_cast<int>(i + 1));
    if (line == replaced.end()) {
      result.append(lines[i].text).append(lines[i].end);
    } else {
      result += line->second;
    }
  }
  return result;
}

void replaceFile(const std::filesystem::path& path, const std::string& text,
                 std::optional<unsigned> mode) {
  try {
    FileBeside file(path);
    if (mode) file.giveMode(*mode);
    if (std::fwrite(text.data(), 1, text.size(), file.stream()) != text.size()) {
      fail(path, std::strerror(errno));
    }
    file.replace();
  } catch (const FileError& failure) {
    fail(path, failure.what());
  }
}

// The file a name leads to: a link is followed to the file it names, which is the one
// written, so that a settings file kept elsewhere and linked to stays where it is.
std::filesystem::path fileNamedBy(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  std::filesystem::path target = std::filesystem::canonical(path, error);
  if (error) fail(path, "it is a link to nothing");
  return target;
}

// A run writes for the few milliseconds of a read, a write and a sync, a slow disk's second
// or two at worst. A lock held far longer is not another run writing but one stuck (an NFS
// lock a lost client never gave back, a run stopped in the middle of writing, a lock held
// from a shell): the run leaving gives up its change with a message rather than hang with its
// window closed.
constexpr std::chrono::seconds kLockPatience{10};

// Two runs leaving at once each read the file, change their value and rename theirs over it:
// without turns, the later rename puts back a file without the other's change. The settings
// file itself cannot be locked, for the rename replaces it; the lock is a file of its own
// beside it, which every run that writes the settings file takes.
FileLock lockBeside(const std::filesystem::path& file) {
  const std::filesystem::path lock =
      file.parent_path() / ("." + file.filename().string() + ".lock");
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) fail(file, error.message());
  try {
    return FileLock(lock, kLockPatience);
  } catch (const FileError& failure) {
    fail(file, "cannot lock " + lock.string() + ": " + failure.what());
  }
}

}  // namespace

void rememberSettings(const std::filesystem::path& path, const RememberedWindow& remembered) {
  std::map<std::string, std::string> values;
  if (remembered.fullscreen) values[std::string(kFullscreen.name)] = textOf(*remembered.fullscreen);
  if (remembered.windowScale) values[std::string(kScale.name)] = textOf(*remembered.windowScale);
  if (values.empty()) return;
  const std::filesystem::path file = fileNamedBy(path);
  const FileLock lock = lockBeside(file);
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) {
    if (errno != ENOENT) fail(file, std::strerror(errno));
    replaceFile(file, withValues("", values), std::nullopt);
    return;
  }
  if (S_ISDIR(status.st_mode)) fail(file, "it is a folder");
  // The superuser may write anything: the mode is what says the player wants it kept as it is.
  if ((status.st_mode & S_IWUSR) == 0 || access(file.c_str(), W_OK) != 0) {
    fail(file, "it is read-only, and is left as it is");
  }
  std::string text;
  try {
    text = readPlainFile(file, kMostSettingsBytes);
  } catch (const FileError& failure) {
    fail(file, std::string("it cannot be read: ") + failure.what());
  }
  if (!isUtf8Text(text)) fail(file, std::string(kNotUtf8) + ", and is left as it is");
  replaceFile(file, withValues(text, values), status.st_mode & 07777);
}

}  // namespace crunchlet
