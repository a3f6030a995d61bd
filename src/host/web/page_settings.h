// The page's settings, kept in the browser, read by the settings file's rules.
#pragma once

#include <string>

namespace crunchlet {

// The settings the page keeps, given as the settings file's lines (`name = value`), read as
// that file is: a value the file would not take leaves its default, with a warning. Returns a
// JSON object of the page's settings by the file's names (scaling, volume, mute,
// pause-when-inactive and each fix-NAME), and `warnings`, a list of what was not taken.
std::string pageSettingsJson(const std::string& lines);

}  // namespace crunchlet
