/*
 * Opens the file first and checks kind and size on the descriptor, so the file checked is the file
 * read. It then reads to the end into a buffer that may reach one byte past the limit, which tells
 * a file of exactly the limit from a larger one.
 */
#include "host/files/read_plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace crunchlet {
namespace {

// Closes the descriptor on every way out.
struct OpenFile {
  int descriptor;
  ~OpenFile() {
    if (descriptor >= 0) close(descriptor);
  }
};

}  // namespace

std::string readPlainFile(const std::filesystem::path& path, std::size_t most) {
  const OpenFile file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.descriptor < 0) throw FileError(std::strerror(errno));
  struct stat status {};
  if (fstat(file.descriptor, &status) != 0) throw FileError(std::strerror(errno));
  if (S_ISDIR(status.st_mode)) throw FileError("it is a folder");
  if (!S_ISREG(status.st_mode)) throw FileError("it is not a plain file");
  const std::string tooLarge = "larger than " + std::to_string(most >> 20) + " MiB";
  if (static_cast<std::size_t>(status.st_size) > most) throw FileTooLargeError(tooLarge);
  // The size is only a hint: a file that grows while it is read is read up to the limit.
  std::string text(std::min(static_cast<std::size_t>(status.st_size), most) + 1, '\0');
  std::size_t length = 0;
  for (;;) {
    // A file of 100 bytes gets a buffer of 101, so the read that finds the end still has room and
    // nothing grows. A reported size of 0 starts at 1 byte and doubles.
    if (length == text.size()) {
      if (length > most) throw FileTooLargeError(tooLarge);
      text.resize(std::min(2 * length, most + 1));
    }
    const ssize_t count = read(file.descriptor, text.data() + length, text.size() - length);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw FileError(std::strerror(errno));
    if (count == 0) break;
    length += static_cast<std::size_t>(count);
  }
  // Cuts off the unused bytes of the buffer.
  text.resize(length);
  return text;
}

}  // namespace crunchlet
