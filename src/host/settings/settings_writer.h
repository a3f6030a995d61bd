// Writing what the window remembers into the settings file.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace crunchlet {

// The settings file could not be written.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the window remembers from one run to the next.
struct RememberedWindow {
  bool fullscreen = false;
  int windowScale = 1;
};

// Writes `remembered` into the settings file at `path`, keeping the file's other lines as
// they are, and creating the file and its folder when missing. The new file is written beside
// the old and replaces it in one step, so a run killed while writing leaves the old one whole.
// Throws SettingsError.
void rememberSettings(const std::filesystem::path& path, const RememberedWindow& remembered);

}  // namespace crunchlet
