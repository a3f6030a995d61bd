// Recording the keys a game reads as a key script.
#include "host/script/script_recorder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/files/file_error.h"
#include "host/files/numbered_name.h"

namespace crunchlet {
namespace {

FileBeside fileBeside(const std::string& path) {
  try {
    return FileBeside(path, StaleBeside::kKeep);
  } catch (const FileError& error) {
    throw RecordingError("cannot write the key script " + path + ": " + error.what());
  }
}

}  // namespace

ScriptRecorder::ScriptRecorder(const std::string& path, bool replace, Fixes fixes)
    : path_(path), replace_(replace), file_(fileBeside(path)) {
  for (const std::string& line : KeyScriptLines::head(fixes)) writeLine(line);
}

void ScriptRecorder::record(long readNumber, Keystroke key) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (ended_) return;
  writeLine(lines_.key(readNumber, key));
}

void ScriptRecorder::recordEnd(long readNumber) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (ended_) return;
  ended_ = true;
  writeLine(lines_.end(readNumber));
}

std::filesystem::path ScriptRecorder::finish() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (placedAt_) return *placedAt_;
  ended_ = true;
  try {
    if (replace_) {
      file_.replace();
      placedAt_ = path_;
      return *placedAt_;
    }
    for (int number = 0; number <= kMostNumberedNames; ++number) {
      const std::filesystem::path name = numberedName(path_, number);
      if (file_.placeWithoutReplacingAs(name)) {
        placedAt_ = name;
        return *placedAt_;
      }
    }
  } catch (const FileError& error) {
    fail(error.what());
  }
  fail("it and " + numberedName(path_, 1).filename().string() + " to " +
       numberedName(path_, kMostNumberedNames).filename().string() + " all exist");
}

void ScriptRecorder::writeLine(const std::string& line) {
  if (failed_) return;  // what follows a lost line would replay out of step
  const std::string text = line + '\n';
  const int descriptor = file_.descriptor();
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      const int error = count < 0 ? errno : ENOSPC;
      failed_ = true;
      if (ftruncate(descriptor, wholeLines_) != 0 ||
          lseek(descriptor, wholeLines_, SEEK_SET) != wholeLines_) {
        fail(std::strerror(errno));
      }
      fail(std::strerror(error));
    }
    written += static_cast<std::size_t>(count);
  }
  wholeLines_ += static_cast<off_t>(text.size());
}

void ScriptRecorder::fail(const std::string& reason) const {
  throw RecordingError("cannot write the key script " + path_ + ": " + reason);
}

}  // namespace crunchlet
