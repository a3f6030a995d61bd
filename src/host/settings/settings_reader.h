// Reading the settings file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/settings/settings.h"

namespace crunchlet {

struct SettingsRead {
  Settings settings;
  // One line for each line of the file that could not be read, with its number; those lines
  // are left out and the rest still counts.
  std::vector<std::string> warnings;
};

// The settings in the INI file at `path` (name = value lines; # or ; starts a comment) over
// the defaults. A missing file is the defaults with no warning.
SettingsRead readSettings(const std::filesystem::path& path);

// The settings in `text`, as they would be read from a file called `fileName`.
SettingsRead readSettingsText(const std::string& text, const std::string& fileName);

}  // namespace crunchlet
