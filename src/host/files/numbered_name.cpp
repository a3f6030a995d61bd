/*
 * Puts the number between the stem and the last extension: a.tar.gz with 2 becomes a.tar-2.gz.
 */
#include "host/files/numbered_name.h"

#include <string>

namespace crunchlet {

std::filesystem::path numberedName(const std::filesystem::path& path, int number) {
  if (number == 0) return path;
  std::filesystem::path name = path;
  name.replace_filename(path.stem().string() + "-" + std::to_string(number) +
                        path.extension().string());
  return name;
}

}  // namespace crunchlet
