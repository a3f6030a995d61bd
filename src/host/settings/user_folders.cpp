// The user's folders from the environment and user-dirs.dirs, with no shell.
#include "host/settings/user_folders.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "host/settings/ini_entries.h"

namespace crunchlet {

namespace {

// The pointer getenv gives belongs to the environment, so the text is copied into a path before
// anything can change it.
std::optional<std::filesystem::path> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

std::string_view trimmed(std::string_view text) {
  const std::string_view blank = " \t";
  std::size_t first = text.find_first_not_of(blank);
  // Text of nothing but blanks has to leave here, because substr throws when asked to start at
  // npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

// The value of a `"..."` with no quote, backslash or other variable inside: the plain form
// xdg-user-dirs-update itself writes.
std::optional<std::string_view> plainQuoted(std::string_view value) {
  // A lone quote is both front and back, so without the length test it would pass and size() - 2
  // would wrap round.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  value = value.substr(1, value.size() - 2);
  // A dollar sign is let through here, since $HOME needs it; picturesFolderIn turns down the
  // others.
  if (value.find_first_of("\"\\`") != std::string_view::npos) return std::nullopt;
  return value;
}

}  // namespace

UserEnvironment userEnvironment() {
  return {variable("HOME"), variable("XDG_CONFIG_HOME")};
}

std::optional<std::filesystem::path> configFolder(const UserEnvironment& environment) {
  // A relative XDG_CONFIG_HOME is passed over as if unset, and the folder then comes from HOME.
  if (environment.configHome && environment.configHome->is_absolute()) {
    return environment.configHome;
  }
  if (!environment.home) return std::nullopt;
  return *environment.home / ".config";
}

std::optional<std::filesystem::path> settingsFile(const UserEnvironment& environment) {
  std::optional<std::filesystem::path> folder = configFolder(environment);
  if (!folder) return std::nullopt;
  return *folder / "crunchlet" / "crunchlet.ini";
}

// The scan runs to the end, so the last usable line wins, while a malformed one after it leaves
// the earlier answer standing.
std::optional<std::filesystem::path> picturesFolderIn(const std::string& userDirs,
                                                      const std::filesystem::path& home) {
  constexpr std::string_view kName = "XDG_PICTURES_DIR=";
  constexpr std::string_view kHome = "$HOME";
  std::optional<std::filesystem::path> folder;
  for (const std::string& line : linesOf(userDirs)) {
    std::string_view text = trimmed(line);
    if (!text.starts_with(kName)) continue;
    std::optional<std::string_view> value = plainQuoted(text.substr(kName.size()));
    if (!value) continue;
    std::string_view path = *value;
    std::filesystem::path base;
    // The slash is part of the test so that a longer name such as $HOMES is not taken for $HOME.
    if (path == kHome || path.starts_with(std::string(kHome) + "/")) {
      base = home;
      // The slash goes as well, because joining a path that starts with one would throw the base
      // away: "$HOME/Art" loses six characters and leaves "Art". A bare $HOME has only five, hence
      // the min.
      path.remove_prefix(std::min(path.size(), kHome.size() + 1));
    } else if (!path.starts_with('/')) {
      continue;
    }
    // Any other variable would need a shell to expand it.
    if (path.find('$') != std::string_view::npos) continue;
    if (base.empty()) {
      folder = std::filesystem::path(path);
    } else {
      // Joining an empty path would add a trailing slash, so a bare $HOME gives the home folder as
      // it is.
      folder = path.empty() ? base : base / std::filesystem::path(path);
    }
  }
  return folder;
}

std::optional<std::filesystem::path> picturesFolder(const UserEnvironment& environment) {
  // Needed even when XDG_CONFIG_HOME is set, since both $HOME lines and the fallback start from
  // it.
  if (!environment.home) return std::nullopt;
  if (std::optional<std::filesystem::path> config = configFolder(environment)) {
    std::ifstream file(*config / "user-dirs.dirs");
    std::stringstream text;
    // A file that cannot be opened leaves the text empty, which names no folder and so ends in the
    // fallback.
    if (file) text << file.rdbuf();
    if (auto folder = picturesFolderIn(text.str(), *environment.home)) return folder;
  }
  return *environment.home / "Pictures";
}

std::optional<std::filesystem::path> defaultScreenshotFolder(const UserEnvironment& environment) {
  std::optional<std::filesystem::path> pictures = picturesFolder(environment);
  if (!pictures) return std::nullopt;
  return *pictures / "crunchlet";
}

}  // namespace crunchlet
