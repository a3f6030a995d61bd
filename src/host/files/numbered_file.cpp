// The numbered names of the window's pictures, animations and saved games.
#include "host/files/numbered_file.h"

#include <cstdio>
#include <string>

#include "host/files/file_beside.h"

namespace crunchlet {
namespace {

constexpr int kMostNumbers = 9999;

}  // namespace

std::optional<std::filesystem::path> takeFreeNumberedFile(const std::filesystem::path& folder,
                                                          std::string_view extension) {
  for (int number = 1; number <= kMostNumbers; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "crunchlet-%04d", number);
    std::filesystem::path path = folder / (name + std::string(extension));
    if (takeNewName(path)) return path;
  }
  return std::nullopt;
}

}  // namespace crunchlet
