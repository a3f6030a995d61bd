// The demo's place from the program's, through the install folders the build was set up with.
#include "host/cli/installed_demo.h"

#include <system_error>

namespace crunchlet {

std::optional<std::filesystem::path> installedDemo() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  const std::filesystem::path demo =
      (program.parent_path() / CRUNCHLET_DEMOS_FROM_PROGRAM / "whole-game.keys").lexically_normal();
  if (!std::filesystem::is_regular_file(demo, error)) return std::nullopt;
  return demo;
}

}  // namespace crunchlet
