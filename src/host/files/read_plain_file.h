// Reading a whole plain file of bounded size, never stalling on a FIFO or a device.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "host/files/file_error.h"

namespace crunchlet {

// The file is larger than its reader takes.
class FileTooLargeError : public FileError {
 public:
  using FileError::FileError;
};

// The whole of the plain file at `path`, of at most `most` bytes. It is opened without
// blocking, so that a FIFO or a device given by mistake never stalls the program, and only a
// plain file is read: FileError with the reason otherwise ("it is a folder", "it is not a
// plain file", the system's), FileTooLargeError past `most`.
std::string readPlainFile(const std::filesystem::path& path, std::size_t most);

}  // namespace crunchlet
