// Writing what the window remembers into the settings file.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace crunchlet {

// The settings file could not be written, or is not to be (it is read-only).
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the player changed in the window during a run, to be remembered for the next; what is
// not set was not changed and stays as the file has it.
struct RememberedWindow {
  std::optional<bool> fullscreen;
  std::optional<int> windowScale;
};

// Writes `remembered` into the settings file at `path`, creating the file and its folder when
// missing. Every other line, a byte order mark, the line ends, the file's mode and a link to it
// are kept: a link is written through, the new file beside its target and put over it in one
// step, so a run killed while writing leaves the old one whole. A line set where it would not
// be read (under another section) is put before that section. Runs writing at once take turns
// on a lock file beside it (.NAME.lock), so that each one's values land; one that waits past
// a few seconds gives up. Throws SettingsError, also for a read-only file or one not in UTF-8,
// which is left alone.
void rememberSettings(const std::filesystem::path& path, const RememberedWindow& remembered);

}  // namespace crunchlet
