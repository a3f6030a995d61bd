// Reading the settings file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/settings/settings.h"

namespace crunchlet {

struct SettingsRead {
  Settings settings;
  // One line for each line of the file that could not be read, with its number; those lines
  // are left out and the rest still counts.
  std::vector<std::string> warnings;
  // False when a file is there that could not be read (a folder, a FIFO, a link to nothing,
  // a file too large, barred or not UTF-8): it is the player's, and must never be written over.
  bool readable = true;
};

// Past this a file is refused rather than read: no settings file comes near it.
inline constexpr std::size_t kMostSettingsBytes = std::size_t{1} << 20;
// Why a file in UTF-16 is refused, and a file in a code page only read: its lines are not the
// game's to take apart or add UTF-8 lines to.
inline constexpr const char* kNotUtf8 = "it is not UTF-8 text";

// The settings in the UTF-8 INI file at `path` (name = value lines; # or ; starts a comment; the
// names in any case; before any section line or in [crunchlet]) over the defaults. A missing
// file is the defaults with no warning. A folder setting may start with ~/ or $HOME/ for
// `home`; a relative one is taken in the settings file's folder.
SettingsRead readSettings(const std::filesystem::path& path,
                          const std::optional<std::filesystem::path>& home = std::nullopt);

// Whether a section's lines are the game's settings: those of [crunchlet] (in any case) and
// those before any section line.
bool isOwnSection(const std::string& section);

// A setting's name as the game spells it.
std::string lowerCase(std::string text);

// The settings in `text`, as they would be read from the file at `file`.
SettingsRead readSettingsText(const std::string& text, const std::filesystem::path& file,
                              const std::optional<std::filesystem::path>& home = std::nullopt);

}  // namespace crunchlet
