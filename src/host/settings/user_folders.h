// The user's settings, pictures and screenshot folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace crunchlet {

// The parts of the environment the user's folders are found from.
struct UserEnvironment {
  std::optional<std::filesystem::path> home;        // $HOME
  std::optional<std::filesystem::path> configHome;  // $XDG_CONFIG_HOME
};

// HOME and XDG_CONFIG_HOME as this process has them; empty ones count as unset.
UserEnvironment userEnvironment();

// The user's settings folder: $XDG_CONFIG_HOME when it is a full path, else ~/.config.
std::optional<std::filesystem::path> configFolder(const UserEnvironment& environment);

// Where the game's settings live: crunchlet/crunchlet.ini in the settings folder.
std::optional<std::filesystem::path> settingsFile(const UserEnvironment& environment);

// The pictures folder as `xdg-user-dir PICTURES` would give it, from the user-dirs.dirs file
// of the settings folder; ~/Pictures when it names none.
std::optional<std::filesystem::path> picturesFolder(const UserEnvironment& environment);

// The pictures folder named in the text of a user-dirs.dirs file: its XDG_PICTURES_DIR line,
// a quoted full path or one starting with $HOME/. The text is never run as shell: any other
// form of line names nothing.
std::optional<std::filesystem::path> picturesFolderIn(const std::string& userDirs,
                                                      const std::filesystem::path& home);

// Where screenshots go unless the settings say otherwise: a crunchlet folder in the pictures
// folder.
std::optional<std::filesystem::path> defaultScreenshotFolder(const UserEnvironment& environment);

}  // namespace crunchlet
