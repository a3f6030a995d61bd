// Quick saves written beside their numbered names, and the newest of them found.
#include "host/script/quick_saves.h"

#include <cstdio>
#include <regex>
#include <system_error>

#include "host/files/file_beside.h"
#include "host/files/file_error.h"
#include "host/files/numbered_file.h"

namespace crunchlet {
namespace {

constexpr const char* kExtension = ".keys";

void writeWhole(const std::filesystem::path& path, const std::string& text) {
  FileBeside file(path);
  if (std::fwrite(text.data(), 1, text.size(), file.stream()) != text.size()) {
    throw FileError("the save could not be written whole");
  }
  file.replace();
}

}  // namespace

std::filesystem::path writeQuickSave(const std::filesystem::path& folder, const std::string& text) {
  const std::optional<std::filesystem::path> path = takeFreeNumberedFile(folder, kExtension);
  if (!path) throw FileError("crunchlet-0001.keys to crunchlet-9999.keys all exist");
  // The save replaces the empty file that holds the name, or leaves the name free again.
  try {
    writeWhole(*path, text);
  } catch (const FileError&) {
    std::error_code ignored;
    std::filesystem::remove(*path, ignored);
    throw;
  }
  return *path;
}

std::optional<std::filesystem::path> newestQuickSave(const std::filesystem::path& folder) {
  static const std::regex kName("crunchlet-[0-9]{4}\\.keys");
  std::optional<std::filesystem::path> newest;
  std::filesystem::file_time_type newestTime;
  std::error_code error;
  // A folder that cannot be listed, or goes on being written while it is, holds no save found.
  for (std::filesystem::directory_iterator entries(folder, error), end; !error && entries != end;
       entries.increment(error)) {
    const std::filesystem::directory_entry& entry = *entries;
    const std::string name = entry.path().filename().string();
    std::error_code unreadable;
    // A link is a name taken, never a save followed elsewhere.
    if (!std::regex_match(name, kName) || !entry.is_regular_file(unreadable) ||
        entry.is_symlink(unreadable)) {
      continue;
    }
    const std::filesystem::file_time_type time = entry.last_write_time(unreadable);
    if (unreadable) continue;
    if (!newest || time > newestTime || (time == newestTime && entry.path() > *newest)) {
      newest = entry.path();
      newestTime = time;
    }
  }
  return newest;
}

}  // namespace crunchlet
