// The library's own text names its call and both paths; a player wants the folder and why.
#include "host/files/make_folder.h"

#include <system_error>

#include "host/files/file_error.h"

namespace crunchlet {

void makeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw FileError("cannot make the folder " + folder.string() + ": " + error.message());
  }
}

}  // namespace crunchlet
