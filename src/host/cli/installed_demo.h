// Where the recorded demo that comes with the game is installed.
#pragma once

#include <filesystem>
#include <optional>

namespace crunchlet {

// The whole recorded game installed with this program, found from where the program itself
// is, so that it is right for any prefix and for a staged install alike; none when it is not
// there (a program run from its build folder).
std::optional<std::filesystem::path> installedDemo();

}  // namespace crunchlet
