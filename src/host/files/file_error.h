// The failure of a file the program writes.
#pragma once

#include <stdexcept>

namespace crunchlet {

// A file could not be made, written or put in place; the message is the reason, for the
// caller to put beside the file's name.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace crunchlet
