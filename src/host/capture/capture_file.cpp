// A capture's file beside its final one, renamed into place once complete.
#include "host/capture/capture_file.h"

#include <utility>

#include "host/files/file_error.h"

namespace crunchlet {
namespace {

// Turns a FileError from the underlying FileBeside into a CaptureError that names the final file.
// besideOf does so for the constructor, where file_ does not exist yet and fail cannot ask it for
// the path; stream and commit go through fail.
FileBeside besideOf(std::filesystem::path path) {
  // Copied first, because path is moved from before the message needs it.
  const std::string name = path.string();
  try {
    return FileBeside(std::move(path));
  } catch (const FileError& error) {
    throw CaptureError("cannot write " + name + ": " + error.what());
  }
}

}  // namespace

CaptureFile::CaptureFile(std::filesystem::path path) : file_(besideOf(std::move(path))) {}

std::FILE* CaptureFile::stream() {
  try {
    return file_.stream();
  } catch (const FileError& error) {
    fail(error.what());
  }
}

void CaptureFile::commit() {
  try {
    file_.replace();
  } catch (const FileError& error) {
    fail(error.what());
  }
}

void CaptureFile::fail(const std::string& reason) const {
  throw CaptureError("cannot write " + path().string() + ": " + reason);
}

}  // namespace crunchlet
